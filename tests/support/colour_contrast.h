#pragma once

// How far two colours stand apart, as the accessibility guidelines reckon contrast.

#include <QColor>

namespace tarvel::test {

// From 1 (the same colour) to 21 (black on white).
double contrast(const QColor& one, const QColor& other);

} // namespace tarvel::test
