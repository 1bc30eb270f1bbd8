// Marks a text that shows an amount of currency; it has no behaviour of its own.
#pragma once
#include "engine/scene/Scene.h"

class UITextCurrency : public engine::Component {};
