#ifndef _CONTROL_GALLERY_H
#define _CONTROL_GALLERY_H

// One of each control, laid out as a dialog of 420 x 300 pixels: the
// picture the look is judged by, and the tree the redraw benchmarks draw.

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <StatusBar.h>
#include <StringView.h>
#include <View.h>

#include <string>

namespace gallery {

constexpr float kWidth = 420;
constexpr float kHeight = 300;

struct Controls
{
	BView* panel;
	BBox* box;
	BCheckBox* tcp;
	BCheckBox* udp;
	BButton* connect;
	BButton* refresh;
	BButton* disabled;
	BStringView* text;
	BStatusBar* bar;
	BScrollView* scroll;
};

// A view of text lines for the scroll view to scroll.
class Lines : public BView
{
public:
	explicit Lines(BRect frame) : BView(frame, "lines", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
	{
		SetViewColor(255, 255, 255);
	}
	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		for (int row = 0; row < 6; row++)
			DrawString(("10.0.0." + std::to_string(row) + "  ET POLICY").c_str(),
			           BPoint(4, 12 + row * 13));
	}
};

// Builds the controls into a panel the size of the window; the caller adds
// the panel to a window (or a root view) and owns it through that.
inline Controls Build()
{
	Controls c{};
	c.panel =
	    new BView(BRect(0, 0, kWidth - 1, kHeight - 1), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	c.panel->SetViewColor(216, 216, 216);

	c.box = new BBox(BRect(10, 10, 200, 120), "box");
	c.box->SetLabel("Protocols");
	c.tcp = new BCheckBox(BRect(12, 22, 100, 40), "tcp", "TCP", NULL);
	c.tcp->SetValue(B_CONTROL_ON);
	c.udp = new BCheckBox(BRect(12, 44, 100, 62), "udp", "UDP", NULL);
	c.text = new BStringView(BRect(12, 70, 180, 88), "text",
	                         "A line far too long to be shown whole in this box");
	c.box->AddChild(c.tcp);
	c.box->AddChild(c.udp);
	c.box->AddChild(c.text);
	c.panel->AddChild(c.box);

	c.connect = new BButton(BRect(220, 14, 300, 38), "connect", "Connect", NULL);
	c.refresh = new BButton(BRect(310, 14, 400, 38), "refresh", "Refresh", NULL);
	c.disabled = new BButton(BRect(220, 50, 300, 74), "disabled", "Disabled", NULL);
	c.disabled->SetEnabled(false);
	c.panel->AddChild(c.connect);
	c.panel->AddChild(c.refresh);
	c.panel->AddChild(c.disabled);
	c.refresh->MakeDefault(true);

	c.bar = new BStatusBar(BRect(220, 84, 400, 118), "bar");
	c.bar->SetText("2 PM");
	c.bar->SetTrailingText("60%");
	c.bar->SetBarColor({119, 150, 255, 255});
	c.bar->Update(60);
	c.panel->AddChild(c.bar);

	auto* lines = new Lines(BRect(12, 140, 380, 270));
	c.scroll = new BScrollView("scroll", lines, B_FOLLOW_ALL_SIDES, 0, true, true);
	c.scroll->ScrollBar(B_VERTICAL)->SetRange(0, 1000000);
	c.scroll->ScrollBar(B_VERTICAL)->SetProportion(0.2f);
	c.scroll->ScrollBar(B_HORIZONTAL)->SetRange(0, 200);
	c.scroll->ScrollBar(B_HORIZONTAL)->SetProportion(0.6f);
	c.panel->AddChild(c.scroll);
	return c;
}

}  // namespace gallery

#endif  // _CONTROL_GALLERY_H
