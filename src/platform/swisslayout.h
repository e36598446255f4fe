#pragma once
// The two Swiss keyboard layouts that the tutor carries.

enum SwissLayout : int { SwissGerman = 0, SwissFrench = 1 };
