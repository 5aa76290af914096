#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

// What a pop-up control (keyboard, keypad, list, pop-up) was opened for: one item of the page, named by the frame
// address its value goes to or by the row, and how to read that item as the page shows it now. A page declares it
// when it opens the control (`TouchControl::setOpenedFor`); the control reads it again by itself after every report
// the window dispatches, every knob step and touch that can move the page's selection, and before it sends. While
// nothing is typed it follows a change made elsewhere; when the item has gone, or the page's selection has left it,
// it closes with nothing sent. So it never sends to an item other than the one it was opened for.
class OpenedFor {
public:
    // The item's value as the page shows it now, or nothing when the item has gone or is no longer the page's
    // selection.
    using Reader = std::function<std::optional<QVariant>()>;

    // For no item: the control follows nothing and never closes by itself.
    OpenedFor() = default;
    OpenedFor(QString item, Reader reader) : m_item(std::move(item)), m_reader(std::move(reader)) {}

    bool isSet() const { return static_cast<bool>(m_reader); }
    // The item's name, as "device|property" or the row: what the control was opened for.
    const QString& item() const { return m_item; }
    // Nothing when the item has gone or left the selection; a control opened for no item reads an empty value.
    std::optional<QVariant> read() const { return m_reader ? m_reader() : std::optional<QVariant>(QVariant()); }

private:
    QString m_item;
    Reader m_reader;
};
