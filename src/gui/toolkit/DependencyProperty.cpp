/*
 * Builds a property from its parent and its UTF-8 name.
 */
#include "gui/toolkit/DependencyProperty.h"

DependencyProperty::DependencyProperty(QObject* parent, const char* name, QMetaType)
    : QObject(parent), m_name(QString::fromUtf8(name)) {}
