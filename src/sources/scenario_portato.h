// The scenario the program carries: its name and its train's number, which
// name every file of a run. Both programs read them from here.
#pragma once

inline constexpr const char* scenario_portato = "Alvena_Brisco2";
inline constexpr const char* treno_portato = "57291";
