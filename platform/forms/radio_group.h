// A framed group of choices of which at most one is chosen.
#pragma once
#include <string>
#include <vector>

#include "platform/forms/control.h"

class Fl_Round_Button;

// The frame shows Caption on its top line; the items stand in Columns columns, row by row.
class TRadioGroup : public TControl {
public:
    TRadioGroup();

    TProperty<std::string> Caption;
    TProperty<std::vector<std::string>> Items;
    TProperty<int> Columns;  // 1 or more
    // The chosen item, -1 for none; another value raises EListError. Items that shrink below
    // the choice leave no choice.
    TProperty<int> ItemIndex;

    bool TakesFocus() const override { return true; }
    bool SetProperty(const std::string& PropName, const std::string& Value) override;
    // "RadioButton<n>": the button of item n.
    bool HasFocusPart(const std::string& Part) const override;
    Fl_Widget* FocusWidget(const std::string& Part) const override;

    // The item buttons on screen (empty while the form has no window).
    const std::vector<Fl_Round_Button*>& Buttons() const { return ItemButtons; }

protected:
    Fl_Widget* CreateWidget() override;
    void ShowBounds() override;
    void InnerWidgetsForgotten() override { ItemButtons.clear(); }

private:
    static void ItemClicked(Fl_Widget* Button, void* Data);
    void ShowCaption();
    void ShowItems();
    void ShowItemIndex();
    void ItemsChanged();
    int ButtonIndex(const std::string& Part) const;

    std::vector<Fl_Round_Button*> ItemButtons;
};
