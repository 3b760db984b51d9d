#pragma once
// The keyboard ways through the windows that Qt does not give by itself: Enter presses the
// focused button where no button is the dialog's default, Tab follows the controls in the order
// they are read, and a tab control's pages change with Ctrl+Tab and Ctrl+PageUp/PageDown.

class QTabWidget;
class QWidget;

namespace rondeka {

// In window, Enter (or the keypad's Enter) presses the push or tool button that has the focus,
// as Space does, where the button would not take it itself (a dialog's buttons that are not its
// default, the toolbar's buttons).
void PressFocusedButtonsOnEnter(QWidget* window);

// Tab visits the controls inside container in reading order: rows from the top, each from the
// left.
void OrderTabStopsByPlace(QWidget* container);

// Tab into a group of options inside container lands on the chosen option (the arrows move
// between the options, choosing as they go), as it does once an option has had the focus.
// Call it once the options are chosen.
void TabToChosenOptions(QWidget* container);

// In tabs' window, Ctrl+Tab and Ctrl+PageDown show the next page, Ctrl+Shift+Tab and
// Ctrl+PageUp the one before (round the end); the focus goes to the page's tab, so that a
// screen reader says which page is shown.
void SwitchPagesByKeyboard(QTabWidget* tabs);

}  // namespace rondeka
