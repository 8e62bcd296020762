#pragma once

// Checks a window's controls against its layout table: name, parent, caption, place and size in
// twips, and whether each is shown and enabled.

#include <QRect>
#include <QStringList>
#include <QWidget>
#include <span>

namespace tarvel::test {

struct ControlLayout
{
    const char* name;
    const char* parent;
    QString caption; // a null string for controls without one
    QRect twips;
    bool visible;
    bool enabled = true;
};

void expectLayout(const QWidget& window, std::span<const ControlLayout> controls);

// The names of `names` in the order the Tab key visits them, from the first.
QStringList tabOrder(const QWidget& window, const QStringList& names);

} // namespace tarvel::test
