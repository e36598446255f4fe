#pragma once
// Fonts of the windows. Point sizes become pixel sizes at 96 dpi, so that a layout does not
// depend on the screen's dpi; the windows' fonts are replaced by installed fonts of the same metrics.

#include <QFont>
#include <QStringList>

// Pixels of a point size at 96 dpi, rounded.
int PointsToPixels(double points);

// Arial -> Liberation Sans, Courier New -> Liberation Mono, Verdana -> DejaVu Sans.
QStringList ArialFamilies();
QStringList CourierFamilies();
QStringList VerdanaFamilies();
// Arial Black -> the heaviest face of DejaVu Sans, the widest and heaviest sans installed.
QStringList ArialBlackFamilies();

// A font of the first installed family of `families` at a point size (taken at 96 dpi).
QFont DesignFont(const QStringList& families, double points, bool bold = false);
QFont ArialFont(double points, bool bold = false);
// "Arial Black" at a point size: the heaviest weight of ArialBlackFamilies().
QFont ArialBlackFont(double points);
