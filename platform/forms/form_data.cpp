// The list of registered layouts and the readers of their values.
#include "platform/forms/form_data.h"

#include <cstddef>

void TFormDataList::Add(const std::string& Name, const std::string& Type, TFormData Data) {
    // A linear search by both keys: registering an existing Name and Type again replaces its data
    // in place, so no pair is ever listed twice.
    for (TEntry& Entry : Entries)
        if (Entry.Name == Name && Entry.Type == Type) {
            Entry.Data = std::move(Data);
            return;
        }
    Entries.push_back({Name, Type, std::move(Data)});
}

const TFormData* TFormDataList::Find(const std::string& Name, const std::string& Type) const {
    for (const TEntry& Entry : Entries)
        if (Entry.Name == Name && Entry.Type == Type) return &Entry.Data;
    return nullptr;
}

TFormDataList& FormDataList() {
    static TFormDataList List;
    return List;
}

// Returned rather than thrown, so each reader throws it with the property's place and the refused
// text in the message.
static EFormDataError InvalidValue(const std::string& Where, const std::string& Value) {
    return EFormDataError("Error reading " + Where + ": Invalid property value \"" + Value + "\"");
}

int ParseIntValue(const std::string& Where, const std::string& Value) {
    // An optional minus and at most seven digits: nothing a layout needs is larger.
    std::size_t First = (Value.size() > 1 && Value[0] == '-') ? 1 : 0;
    if (Value.size() == First || Value.size() - First > 7) throw InvalidValue(Where, Value);
    for (std::size_t I = First; I < Value.size(); ++I)
        if (Value[I] < '0' || Value[I] > '9') throw InvalidValue(Where, Value);
    return std::stoi(Value);
}

void ExpectOnlyValue(const std::string& Where, const std::string& Value, const std::string& Only) {
    if (Value != Only) throw InvalidValue(Where, Value);
}

bool ParseBoolValue(const std::string& Where, const std::string& Value) {
    // Only these exact words are taken; "true" or "1" is refused.
    if (Value == "True") return true;
    if (Value == "False") return false;
    throw InvalidValue(Where, Value);
}
