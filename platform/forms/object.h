// The root of every object of the form toolkit, and the shape of its event handlers.
#pragma once
#include <functional>

// Base of forms, controls and the application object: what an event handler gets as its sender.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: it is told which object raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;
