#pragma once

#include "platform/ui/choice_editors.h"
#include "platform/ui/displays.h"
#include "platform/ui/lookup.h"
#include "platform/ui/text_editors.h"
