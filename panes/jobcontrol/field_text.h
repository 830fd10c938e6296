#pragma once
// The field text helpers are shared by the panes and live in the framework.
#include "framework/field_text.h"
