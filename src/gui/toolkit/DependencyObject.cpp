/*
 * Keeps objects in a map keyed by name; a pointer handed out stays valid until its name is
 * inserted again or the widget is destroyed.
 */
#include "gui/toolkit/DependencyObject.h"

#include <utility>

DependencyObject::DependencyObject(QWidget* parent) : QWidget(parent) {}

QObject* DependencyObject::insert(const QString& name, std::unique_ptr<QObject> object) {
    auto& slot = m_objects[name];
    slot = std::move(object);
    return slot.get();
}

QObject* DependencyObject::object(const QString& name) const {
    auto it = m_objects.find(name);
    return it == m_objects.end() ? nullptr : it->second.get();
}
