// The whole form toolkit: application object, forms, controls, layouts, opening web addresses.
#pragma once
#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/form_data.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/object.h"
#include "platform/forms/open_url.h"
#include "platform/forms/property.h"
#include "platform/forms/radio_group.h"
#include "platform/forms/speed_button.h"
