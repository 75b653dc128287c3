// A value of a form or control that is shown on screen as soon as it is set.
#pragma once
#include <functional>
#include <utility>

// Reads like the plain value; assigning it first lets the owner refuse the value (Check may
// throw, and then nothing changes) and afterwards shows it on screen (Changed).
template <typename T>
class TProperty {
public:
    using TCheck = std::function<void(const T& NewValue)>;
    using TChanged = std::function<void()>;

    explicit TProperty(T Initial = T(), TChanged Changed = {}, TCheck Check = {})
        : Value(std::move(Initial)), OnChanged(std::move(Changed)), OnCheck(std::move(Check)) {}
    TProperty(const TProperty&) = delete;

    TProperty& operator=(const T& NewValue) {
        if (OnCheck) OnCheck(NewValue);
        Value = NewValue;
        if (OnChanged) OnChanged();
        return *this;
    }
    // Copies the other property's value, not its owner's hooks.
    TProperty& operator=(const TProperty& Other) { return *this = Other.Value; }

    operator const T&() const { return Value; }
    const T& Get() const { return Value; }

    // Takes a value that the screen already shows (the player changed it): nothing is redrawn.
    void Store(const T& NewValue) { Value = NewValue; }

    template <typename U>
    friend bool operator==(const TProperty& A, const U& B) {
        return A.Value == B;
    }
    template <typename U>
    friend bool operator!=(const TProperty& A, const U& B) {
        return !(A.Value == B);
    }

private:
    T Value;
    TChanged OnChanged;
    TCheck OnCheck;
};
