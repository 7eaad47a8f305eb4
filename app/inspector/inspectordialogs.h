#pragma once
// The dialogs behind the inspector's "..." buttons: the UI base's picture-file dialog
// (app/ui/picturechoice.h) and font dialog (app/ui/fontchoice.h).
#include "app/ui/fontchoice.h"
#include "app/ui/picturechoice.h"
