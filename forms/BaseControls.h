#ifndef BASE_CONTROLS_H
#define BASE_CONTROLS_H

// The controls a form builds its windows with: platform controls whose
// events call member functions of the form (TViewEventSource), one wrapper
// template per platform class.

#include "TBox.h"
#include "TButton.h"
#include "TCheckBox.h"
#include "TMenu.h"
#include "TMenuItem.h"
#include "TStatusBar.h"
#include "TStringView.h"
#include "TTextControl.h"
#include "TTextView.h"
#include "ViewEventSource.h"

#endif  // BASE_CONTROLS_H
