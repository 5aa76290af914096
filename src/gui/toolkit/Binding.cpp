/*
 * Copies a changed value from the source to the targets, or from a target back to the source. Each
 * direction raises its own depth counter while it writes, and the opposite slot returns at once
 * while that counter is above zero.
 */
#include "gui/toolkit/Binding.h"

Binding::Binding(QObject* parent) : QObject(parent) {}

void Binding::setSource(QObject* source, const char* propertyName) {
    m_source = source;
    m_sourcePropertyName = propertyName;
}

void Binding::addTarget(QObject* target, const char* propertyName) {
    m_targets.push_back({target, QByteArray(propertyName)});
}

void Binding::onSourceChanged(QVariant value) {
    if (m_targetDepth > 0)
        return;
    ++m_sourceDepth;
    for (const Target& target : m_targets) {
        // QPointer turns null when its object is destroyed, so a deleted target is passed over.
        if (target.object)
            target.object->setProperty(target.propertyName.constData(), value);
    }
    --m_sourceDepth;
}

void Binding::onTargetChanged(QVariant value) {
    if (m_sourceDepth > 0)
        return;
    ++m_targetDepth;
    if (m_source)
        m_source->setProperty(m_sourcePropertyName.constData(), value);
    --m_targetDepth;
}
