#ifndef FORM_BUILDER_H
#define FORM_BUILDER_H

// Builds a form's controls in the order its _formInit lists them, so that
// _formInit reads as that list. Every control takes the same steps, in this
// order: it is made (with no message, its slots unset, the form its owner),
// stored in the form's member of the same name, added last to the current
// parent, shown, given the current look (flags, colours, font), and then
// its class's own settings; the handler of its own slot, when one is given,
// is bound last. The parent and the look hold until In and With change them.
//
// Ownership: each control belongs to its parent's view tree (a menu or an
// item to the menu it is added to); the builder keeps nothing of it. Thread:
// the form's constructor, before the window runs.

#include <Control.h>
#include <Menu.h>
#include <View.h>

#include "AlignTextControlLeft.h"
#include "BaseControls.h"
#include "ControlLook.h"
#include "SetViewVisible.h"
#include "StatusBarSettings.h"

template <class T>
class FormBuilder
{
public:
	typedef typename TViewEventSource<T>::Handler Handler;
	typedef typename TViewEventSource<T>::BoolHandler CheckedHandler;

	FormBuilder(T* form, BView* parent, const ControlLook& look)
	    : fForm(form), fParent(parent), fLook(look)
	{
	}

	// The parent and the look of the controls made from now on.
	FormBuilder& In(BView* parent)
	{
		fParent = parent;
		return *this;
	}
	FormBuilder& With(const ControlLook& look)
	{
		fLook = look;
		return *this;
	}

	// A box with a fancy border, following the parent as resizingMode says.
	TBox<T>* Box(TBox<T>* T::*member, const char* name, BRect frame, const char* label,
	             uint32 resizingMode)
	{
		TBox<T>* box = _Add(member, new TBox<T>(fForm, frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		                                        kBoxMadeFlags, B_FANCY_BORDER));
		box->SetLabel(label);
		box->SetResizingMode(resizingMode);
		box->SetBorder(B_FANCY_BORDER);
		return box;
	}

	TStatusBar<T>* StatusBar(TStatusBar<T>* T::*member, const char* name, BRect frame,
	                         const StatusBarSettings& settings)
	{
		TStatusBar<T>* bar = _Add(member, new TStatusBar<T>(fForm, frame, name, nullptr, nullptr));
		bar->SetResizingMode(B_FOLLOW_NONE);
		bar->SetBarColor(settings.barColor);
		bar->SetBarHeight(settings.barHeight);
		bar->SetMaxValue(settings.maxValue);
		bar->SetText(settings.text);
		bar->SetTrailingText(settings.trailingText);
		return bar;
	}

	TCheckBox<T>* CheckBox(TCheckBox<T>* T::*member, const char* name, BRect frame,
	                       const char* label, int32 value, CheckedHandler onChecked)
	{
		TCheckBox<T>* box = _Add(member, new TCheckBox<T>(fForm, frame, name, label, B_FOLLOW_NONE,
		                                                  B_WILL_DRAW | B_NAVIGABLE));
		_Enable(box, label);
		box->SetValue(value);
		box->OnChecked = onChecked;
		return box;
	}

	// A text control with its label and text aligned left.
	TTextControl<T>* TextControl(TTextControl<T>* T::*member, const char* name, BRect frame,
	                             const char* label, const char* text, float divider)
	{
		TTextControl<T>* control =
		    _Add(member, new TTextControl<T>(fForm, frame, name, label, text,
		                                     B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW));
		_Enable(control, label);
		control->SetText(text);
		AlignTextControlLeft(control);
		control->SetDivider(divider);
		return control;
	}

	// A button that is not the window's default.
	TButton<T>* Button(TButton<T>* T::*member, const char* name, BRect frame, const char* label,
	                   Handler onInvoked)
	{
		TButton<T>* button =
		    _Add(member, new TButton<T>(fForm, frame, name, label, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		                                B_WILL_DRAW | B_NAVIGABLE));
		_Enable(button, label);
		button->SetDefault(false);
		button->OnInvoked = onInvoked;
		return button;
	}

	// An empty text view, its text aligned left within textRect.
	TTextView<T>* TextView(TTextView<T>* T::*member, const char* name, BRect frame, BRect textRect,
	                       uint32 resizingMode)
	{
		TTextView<T>* view =
		    _Add(member, new TTextView<T>(fForm, frame, name, textRect,
		                                  B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW));
		view->SetResizingMode(resizingMode);
		view->SetText("", nullptr);
		view->SetAlignment(B_ALIGN_LEFT);
		return view;
	}

	// A line of text in the look's font.
	TStringView<T>* StringView(TStringView<T>* T::*member, const char* name, BRect frame,
	                           const char* text, alignment align)
	{
		return _StringView(member, name, frame, text, align, std::nullopt);
	}

	// A line of text drawn at a size of its own: set after the font, the
	// size lasts.
	TStringView<T>* StringView(TStringView<T>* T::*member, const char* name, BRect frame,
	                           const char* text, alignment align, float size)
	{
		return _StringView(member, name, frame, text, align, size);
	}

	// A menu of items in a column, added to parent (the menu bar).
	TMenu<T>* Menu(TMenu<T>* T::*member, BMenu* parent, const char* label)
	{
		TMenu<T>* menu = new TMenu<T>(fForm, label, B_ITEMS_IN_COLUMN);
		fForm->*member = menu;
		parent->AddItem(menu);
		return menu;
	}

	// A menu item with no keyboard shortcut, enabled and not marked.
	TMenuItem<T>* MenuItem(TMenuItem<T>* T::*member, BMenu* menu, const char* label,
	                       Handler onInvoked)
	{
		TMenuItem<T>* item = new TMenuItem<T>(fForm, label, 0, 0);
		fForm->*member = item;
		menu->AddItem(item);
		item->SetEnabled(true);
		item->SetMarked(false);
		item->OnInvoked = onInvoked;
		return item;
	}

private:
	// A box is made able to take part in the keyboard navigation and to
	// hear of its frame; its look then sets the flags it keeps.
	static constexpr uint32 kBoxMadeFlags = B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS;

	// The first of a control's own settings: enabled, labelled, and kept
	// in place when its parent is resized.
	static void _Enable(BControl* control, const char* label)
	{
		control->SetEnabled(true);
		control->SetLabel(label);
		control->SetResizingMode(B_FOLLOW_NONE);
	}

	// The steps every view takes between being made and its own settings.
	template <class Control>
	Control* _Add(Control* T::*member, Control* control)
	{
		fForm->*member = control;
		fParent->AddChild(control, nullptr);
		SetViewVisible(control, true);
		control->SetFlags(fLook.flags);
		control->SetViewColor(fLook.viewColor);
		control->SetHighColor(fLook.highColor);
		if (fLook.fontSize.has_value())
			control->SetFontSize(*fLook.fontSize);
		control->SetFont(fLook.font, B_FONT_ALL);
		return control;
	}

	TStringView<T>* _StringView(TStringView<T>* T::*member, const char* name, BRect frame,
	                            const char* text, alignment align, std::optional<float> size)
	{
		TStringView<T>* view =
		    _Add(member, new TStringView<T>(fForm, frame, name, text, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		                                    B_WILL_DRAW));
		view->SetResizingMode(B_FOLLOW_NONE);
		if (size.has_value())
			view->SetFontSize(*size);
		view->SetText(text);
		view->SetAlignment(align);
		return view;
	}

	T* fForm;
	BView* fParent;
	ControlLook fLook;
};

#endif  // FORM_BUILDER_H
