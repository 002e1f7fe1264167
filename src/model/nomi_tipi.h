// Plain names for what the binary files hold (the type of a cell, the kind of
// a table record): they live with the field lists, model/campi.
#pragma once

#include "model/campi.h"
