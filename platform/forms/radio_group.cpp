// The radio group: a titled frame whose round buttons show the items and the chosen one.
#include "platform/forms/radio_group.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "platform/forms/form_data.h"
#include "platform/forms/toolkit.h"
#include "platform/rtl_errors.h"

namespace {

// The frame, drawn a half text line below the top, with the title over its top line. The
// group is one stop of the form's keyboard order: Tab leaves it at once, and Tab into it lands
// on the chosen item (the first when none is chosen).
class TGroupFrameWidget : public Fl_Group {
public:
    TGroupFrameWidget() : Fl_Group(0, 0, 1, 1) {
        end();
        resizable(nullptr);
        SetControlLook(this);
    }
    std::string Title;

    int handle(int Event) override {
        if (Event == FL_KEYBOARD && Fl::event_key() == FL_Tab) return 0;  // the form moves on
        if (Event == FL_FOCUS && Fl::event_key() == FL_Tab && children() > 0) {
            Fl_Widget* Chosen = child(0);
            for (int I = 0; I < children(); ++I)
                if (static_cast<Fl_Button*>(child(I))->value()) Chosen = child(I);
            return Chosen->take_focus();
        }
        // Otherwise (the window getting the focus back) the item that had the focus gets it.
        return Fl_Group::handle(Event);
    }

    void draw() override {
        if (damage() & ~FL_DAMAGE_CHILD) {
            fl_push_clip(x(), y(), w(), h());
            fl_color(color());
            fl_rectf(x(), y(), w(), h());
            fl_font(labelfont(), labelsize());
            int TextHeight = fl_height();
            int FrameTop = y() + TextHeight / 2;
            fl_draw_box(FL_ENGRAVED_FRAME, x(), FrameTop, w(), y() + h() - FrameTop, color());
            if (!Title.empty()) {
                int TextWidth = static_cast<int>(fl_width(Title.c_str()));
                fl_color(color());
                fl_rectf(x() + 6, y(), TextWidth + 4, TextHeight);
                fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
                fl_draw(Title.c_str(), x() + 8, y(), TextWidth, TextHeight, FL_ALIGN_LEFT, nullptr, 0);
            }
            fl_pop_clip();
        }
        draw_children();
    }
};

// One item: a round radio button whose text is drawn as it is. Space chooses it; the arrow
// keys choose the item after it (Right, Down) or before it (Left, Up) and take the focus there,
// and at either end of the group they do nothing: they never leave the group.
class TRadioItemWidget : public Fl_Round_Button {
public:
    TRadioItemWidget() : Fl_Round_Button(0, 0, 1, 1) {
        type(FL_RADIO_BUTTON);
        clear_flag(SHORTCUT_LABEL);
        SetControlLook(this);
    }

    int handle(int Event) override {
        if (Event == FL_KEYBOARD && Fl::focus() == this) {
            switch (Fl::event_key()) {
                case FL_Left:
                case FL_Up: ChooseBeside(-1); return 1;
                case FL_Right:
                case FL_Down: ChooseBeside(1); return 1;
                default: break;
            }
        }
        return Fl_Round_Button::handle(Event);
    }

private:
    void ChooseBeside(int Step) {
        Fl_Group* Frame = parent();
        const int Index = Frame->find(this) + Step;
        if (Index < 0 || Index >= Frame->children()) return;
        auto* Item = static_cast<TRadioItemWidget*>(Frame->child(Index));
        Item->take_focus();
        Item->setonly();
        Item->do_callback();
    }
};

}  // namespace

TRadioGroup::TRadioGroup()
    : TControl("TRadioGroup"),
      Caption(std::string(), [this] { ShowCaption(); }),
      Items(std::vector<std::string>(), [this] { ItemsChanged(); }),
      Columns(
          1, [this] { ShowBounds(); },
          [this](const int& Value) {
              if (Value < 1) throw EFormDataError(Where("Columns") + ": must be 1 or more");
          }),
      ItemIndex(
          -1, [this] { ShowItemIndex(); },
          [this](const int& Value) {
              if (Value < -1 || Value >= static_cast<int>(Items.Get().size())) throw EListError(Value);
          }) {}

bool TRadioGroup::SetProperty(const std::string& PropName, const std::string& Value) {
    if (PropName == "Caption") Caption = Value;
    else if (PropName == "Columns") Columns = ParseIntValue(Where(PropName), Value);
    else if (PropName == "ItemIndex") ItemIndex = ParseIntValue(Where(PropName), Value);
    // The groups are always drawn in the form's colour: a layout that says otherwise is refused.
    else if (PropName == "ParentColor") ExpectOnlyValue(Where(PropName), Value, "True");
    else return TControl::SetProperty(PropName, Value);
    return true;
}

int TRadioGroup::ButtonIndex(const std::string& Part) const {
    const std::string Prefix = "RadioButton";
    if (Part.size() <= Prefix.size() || Part.compare(0, Prefix.size(), Prefix) != 0) return -1;
    std::string Number = Part.substr(Prefix.size());
    if (Number.size() > 4 || !std::all_of(Number.begin(), Number.end(), [](char C) { return C >= '0' && C <= '9'; }))
        return -1;
    int Index = std::stoi(Number);
    return Index < static_cast<int>(Items.Get().size()) ? Index : -1;
}

bool TRadioGroup::HasFocusPart(const std::string& Part) const { return Part.empty() || ButtonIndex(Part) >= 0; }

Fl_Widget* TRadioGroup::FocusWidget(const std::string& Part) const {
    if (Part.empty()) {
        // The group itself hands the focus to its chosen item, else to its first.
        int Index = ItemIndex >= 0 ? ItemIndex.Get() : 0;
        return Index < static_cast<int>(ItemButtons.size()) ? ItemButtons[Index] : nullptr;
    }
    int Index = ButtonIndex(Part);
    return Index >= 0 && Index < static_cast<int>(ItemButtons.size()) ? ItemButtons[Index] : nullptr;
}

Fl_Widget* TRadioGroup::CreateWidget() {
    auto* Frame = new TGroupFrameWidget();
    FlWidget = Frame;
    ShowCaption();
    ShowItems();
    return Frame;
}

void TRadioGroup::ItemClicked(Fl_Widget* Button, void* Data) {
    auto* Group = static_cast<TRadioGroup*>(Data);
    const auto& Buttons = Group->ItemButtons;
    auto Found = std::find(Buttons.begin(), Buttons.end(), Button);
    if (Found != Buttons.end() && static_cast<Fl_Round_Button*>(Button)->value())
        Group->ItemIndex.Store(static_cast<int>(Found - Buttons.begin()));
}

void TRadioGroup::ShowCaption() {
    if (!FlWidget) return;
    static_cast<TGroupFrameWidget*>(FlWidget)->Title = Caption;
    FlWidget->redraw();
}

void TRadioGroup::ItemsChanged() {
    if (ItemIndex >= static_cast<int>(Items.Get().size())) ItemIndex.Store(-1);
    ShowItems();
}

void TRadioGroup::ShowItems() {
    if (!FlWidget) return;
    auto* Frame = static_cast<TGroupFrameWidget*>(FlWidget);
    for (Fl_Round_Button* Button : ItemButtons) {
        Frame->remove(Button);
        delete Button;
    }
    ItemButtons.clear();
    for (const std::string& Item : Items.Get()) {
        auto* Button = new TRadioItemWidget();
        Button->copy_label(Item.c_str());
        Button->callback(ItemClicked, this);
        Frame->add(Button);
        ItemButtons.push_back(Button);
    }
    ShowBounds();
    ShowItemIndex();
}

void TRadioGroup::ShowItemIndex() {
    for (std::size_t I = 0; I < ItemButtons.size(); ++I)
        ItemButtons[I]->value(static_cast<int>(I) == ItemIndex ? 1 : 0);
}

void TRadioGroup::ShowBounds() {
    if (!FlWidget) return;
    FlWidget->resize(Left, Top, Width, Height);
    // The items fill the frame below its title, row by row, in columns of equal width; when an
    // item's text would not fit, each column is as wide as its widest item and the space left
    // is shared out.
    fl_font(FlWidget->labelfont(), FlWidget->labelsize());
    const int TitleHeight = fl_height();
    const int InnerLeft = Left + 4, InnerTop = Top + TitleHeight;
    const int InnerWidth = std::max(1, Width - 8), InnerHeight = std::max(1, Height - TitleHeight - 4);
    const int Count = static_cast<int>(ItemButtons.size());
    const int ColumnCount = std::max(1, Columns.Get());
    const int RowCount = std::max(1, (Count + ColumnCount - 1) / ColumnCount);
    std::vector<int> Needed(ColumnCount, 0);
    for (int I = 0; I < Count; ++I) {
        int ItemWidth = static_cast<int>(fl_width(Items.Get()[I].c_str())) + FlWidget->labelsize() + 10;
        Needed[I % ColumnCount] = std::max(Needed[I % ColumnCount], ItemWidth);
    }
    std::vector<int> ColumnWidth(ColumnCount, InnerWidth / ColumnCount);
    if (*std::max_element(Needed.begin(), Needed.end()) > InnerWidth / ColumnCount) {
        int Spare = InnerWidth;
        for (int Need : Needed) Spare -= Need;
        for (int Column = 0; Column < ColumnCount; ++Column)
            ColumnWidth[Column] = std::max(1, Needed[Column] + Spare / ColumnCount);
    }
    const int CellHeight = InnerHeight / RowCount;
    const int ButtonHeight = std::min(CellHeight, TitleHeight + 8);
    for (int I = 0; I < Count; ++I) {
        int Column = I % ColumnCount, Row = I / ColumnCount;
        int X = InnerLeft;
        for (int Before = 0; Before < Column; ++Before) X += ColumnWidth[Before];
        ItemButtons[I]->resize(X, InnerTop + Row * CellHeight + (CellHeight - ButtonHeight) / 2, ColumnWidth[Column],
                               ButtonHeight);
    }
    if (Fl_Window* Window = FlWidget->window()) Window->redraw();
}
