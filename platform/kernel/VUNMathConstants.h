// Mathematical constants of the visualization kernel.
#pragma once

inline constexpr double VUNPI = 3.14159265358979323846;
