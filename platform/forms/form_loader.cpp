// Building a form from its registered layout: properties, controls, fields and handlers.
#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/radio_group.h"
#include "platform/forms/speed_button.h"

namespace {

// Only these four class names build a control; any other name in a layout stops the whole load
// with EFormDataError.
std::unique_ptr<TControl> CreateControlOfClass(const std::string& ClassName) {
    if (ClassName == "TSpeedButton") return std::make_unique<TSpeedButton>();
    if (ClassName == "TRadioGroup") return std::make_unique<TRadioGroup>();
    if (ClassName == "TLabel") return std::make_unique<TLabel>();
    if (ClassName == "TMemo") return std::make_unique<TMemo>();
    throw EFormDataError("Class \"" + ClassName + "\" not found");
}

// The first binding whose name matches and whose function is non-empty wins, so a name bound only
// to an empty function counts as not found. Where names the property in the error text.
const TNotifyEvent& FindHandler(const std::vector<THandlerBinding>& Handlers, const std::string& Where,
                                const std::string& HandlerName) {
    for (const THandlerBinding& Binding : Handlers)
        if (Binding.Name == HandlerName && Binding.Handler) return Binding.Handler;
    throw EFormDataError("Error reading " + Where + ": handler \"" + HandlerName + "\" not found");
}

}  // namespace

void TForm::LoadFromFormData(const std::string& ClassName, const std::vector<TFieldBinding>& Fields,
                             const std::vector<THandlerBinding>& Handlers) {
    // The lookup asks for FormDataType by class name, and the class name it describes must match
    // too.
    const TFormData* Data = FormDataList().Find(ClassName, FormDataType);
    if (!Data) throw EFormDataError("Form data \"" + ClassName + "\" not found");
    if (Data->ClassName != ClassName)
        throw EFormDataError("Form data \"" + ClassName + "\" describes a " + Data->ClassName);

    Name = Data->Name;
    // An empty caption or icon in the layout keeps the form's current one rather than clearing it.
    if (!Data->Caption.empty()) Caption = Data->Caption;
    for (const auto& [PropName, Value] : Data->Properties)
        if (!SetProperty(PropName, Value))
            throw EFormDataError("Error reading " + Name + "." + PropName + ": Unknown property");
    if (!Data->Icon.Empty()) Icon = Data->Icon;
    // OnActivate is the only event the form itself accepts; any other event name fails as an
    // unknown property.
    for (const auto& [EventName, HandlerName] : Data->Events) {
        if (EventName != "OnActivate")
            throw EFormDataError("Error reading " + Name + "." + EventName + ": Unknown property");
        OnActivate = FindHandler(Handlers, Name + "." + EventName, HandlerName);
    }

    for (const TControlData& Child : Data->Children) {
        // A child with an empty name is refused, as is one whose name FindControl already finds.
        if (Child.Name.empty() || FindControl(Child.Name))
            throw EFormDataError("A control named \"" + Child.Name + "\" already exists or has no name");
        std::unique_ptr<TControl> Control = CreateControlOfClass(Child.ClassName);
        Control->Name = Child.Name;
        Control->Left = Child.Left;
        Control->Top = Child.Top;
        Control->Width = Child.Width;
        Control->Height = Child.Height;
        // For a control named Memo1 this gives messages such as "Error reading Memo1.Caption:
        // Unknown property".
        const std::string Where = Child.Name + ".";
        if (!Child.Caption.empty() && !Control->SetProperty("Caption", Child.Caption))
            throw EFormDataError("Error reading " + Where + "Caption: Unknown property");
        // Items go in before the other properties so that an ItemIndex among them passes the
        // group's check against the item count. For example, with three items ItemIndex 2 is
        // accepted, but with none yet it would raise EListError.
        if (!Child.Items.empty()) {
            auto* Group = dynamic_cast<TRadioGroup*>(Control.get());
            if (!Group) throw EFormDataError("Error reading " + Where + "Items: Unknown property");
            Group->Items = Child.Items;
        }
        for (const auto& [PropName, Value] : Child.Properties)
            if (!Control->SetProperty(PropName, Value))
                throw EFormDataError("Error reading " + Where + PropName + ": Unknown property");
        // A null from EventByName means the control has no event by that name.
        for (const auto& [EventName, HandlerName] : Child.Events) {
            TNotifyEvent* Event = Control->EventByName(EventName);
            if (!Event) throw EFormDataError("Error reading " + Where + EventName + ": Unknown property");
            *Event = FindHandler(Handlers, Where + EventName, HandlerName);
        }
        // The form takes ownership only after every setting of the control has succeeded.
        OwnedControls.push_back(std::move(Control));
    }

    // Fields are bound after all children exist, so each field can find its control; a false from
    // Bind means the control's class does not fit the field.
    for (const TFieldBinding& Field : Fields) {
        TControl* Control = FindControl(Field.Name);
        if (!Control)
            throw EFormDataError("Field \"" + Field.Name + "\" has no control in form data \"" + ClassName + "\"");
        if (!Field.Bind(Control))
            throw EFormDataError("Field \"" + Field.Name + "\" does not fit a " + Control->ClassName);
    }

    // ActiveControl reads "Control.Part" or just "Control". For "RadioGroup1.RadioButton2", the
    // control is RadioGroup1 and the part is RadioButton2. With no dot, substr(0, npos) takes the
    // whole string as the name and the part is empty.
    if (!ActiveControl.empty()) {
        std::size_t Dot = ActiveControl.find('.');
        TControl* Control = FindControl(ActiveControl.substr(0, Dot));
        std::string Part = Dot == std::string::npos ? std::string() : ActiveControl.substr(Dot + 1);
        if (!Control || !Control->HasFocusPart(Part))
            throw EFormDataError("Error reading " + Name + ".ActiveControl: \"" + ActiveControl +
                                 "\" cannot take the focus");
    }
}
