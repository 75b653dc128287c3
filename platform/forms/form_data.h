// The layouts of forms as plain data, registered at start-up by name and type.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl_errors.h"

// Named values as the layout writes them: numbers in decimal ("2"), truth values "True" or
// "False", choices by their identifier ("bsDialog"), texts as they are.
using TPropertyList = std::vector<std::pair<std::string, std::string>>;

// A small picture with a palette: one palette index per pixel, rows top first.
struct TIcon {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Palette;  // red, green, blue of each colour in turn
    std::vector<uint8_t> Pixels;   // Width * Height palette indexes
    bool Empty() const { return Width == 0 || Height == 0; }
};

// One control of a form's layout.
struct TControlData {
    std::string ClassName;                         // "TSpeedButton", "TRadioGroup", "TLabel" or "TMemo"
    std::string Name;                              // the form's field that receives the control
    int Left = 0, Top = 0, Width = 0, Height = 0;  // client pixels of the form
    std::string Caption;
    std::vector<std::string> Items;
    TPropertyList Properties;  // further properties: "Columns" "2", "ReadOnly" "True", ...
    TPropertyList Events;      // event -> handler name: "OnClick" "SpeedButton1Click"
};

// A form's whole layout: its own properties and its controls in the order of their creation.
struct TFormData {
    std::string ClassName;  // the form class built from it: "TMainForm"
    std::string Name;       // "MainForm"
    std::string Caption;
    TPropertyList Properties;  // "BorderStyle" "bsDialog", "ClientWidth" "456", ...
    TPropertyList Events;      // "OnActivate" "MainFormActivate"
    TIcon Icon;
    std::vector<TControlData> Children;
};

// A layout that cannot be built: a missing entry, an unknown class, property or handler, a
// value that does not fit.
class EFormDataError : public Exception {
public:
    using Exception::Exception;
};

// The process-wide list of layouts; forms look theirs up by class name and the type "FORMDATA".
class TFormDataList {
public:
    // Registers Data under Name and Type; a second registration replaces the first.
    void Add(const std::string& Name, const std::string& Type, TFormData Data);
    // The layout registered under Name and Type, or nullptr.
    const TFormData* Find(const std::string& Name, const std::string& Type) const;

private:
    struct TEntry {
        std::string Name, Type;
        TFormData Data;
    };
    std::vector<TEntry> Entries;
};

// The one list; usable from any start-up code, whatever the order of the program's units.
TFormDataList& FormDataList();

// The resource type of form layouts.
inline const char* const FormDataType = "FORMDATA";

// Readers of layout values; Where names the property in the error ("btnStart.Columns").
int ParseIntValue(const std::string& Where, const std::string& Value);
bool ParseBoolValue(const std::string& Where, const std::string& Value);
// A value of which the toolkit knows only one (a dialog's border, a read-only memo): any other
// is refused as invalid.
void ExpectOnlyValue(const std::string& Where, const std::string& Value, const std::string& Only);
