/*
 * Compares a window's child widgets, found by object name, with a table of expected properties,
 * and lists named widgets in focus order. Each table row is traced by name, so a failure tells
 * which control it concerns.
 */
#include "control_layout.h"

#include "window/twips.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace tarvel::test {
namespace {

QString caption(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(&control))
        return box->text();
    return {};
}

} // namespace

void expectLayout(const QWidget& window, std::span<const ControlLayout> controls)
{
    for (const auto& expected : controls) {
        SCOPED_TRACE(expected.name);
        const auto* control = window.findChild<QWidget*>(QString::fromLatin1(expected.name));
        // A missing control ends the whole check, leaving later rows untested, because the lines
        // below dereference it.
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(expected.parent));
        // Only a null caption skips the comparison; an empty one is still compared.
        if (!expected.caption.isNull()) {
            EXPECT_EQ(caption(*control), expected.caption);
        }
        EXPECT_EQ(control->geometry(), pixelRect(expected.twips));
        // isVisible() is true only while the ancestors are shown too, so the window has to be
        // shown first.
        EXPECT_EQ(control->isVisible(), expected.visible);
        EXPECT_EQ(control->isEnabled(), expected.enabled);
    }
}

QStringList tabOrder(const QWidget& window, const QStringList& names)
{
    QStringList order;
    const auto* first = window.findChild<QWidget*>(names.constFirst());
    const QWidget* widget = first;
    // The focus chain is a ring, so the walk ends on returning to `first`. The first entry of
    // `names` must therefore name an existing child.
    do {
        if (names.contains(widget->objectName()) && !order.contains(widget->objectName()))
            order.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget && widget != first);
    return order;
}

} // namespace tarvel::test
