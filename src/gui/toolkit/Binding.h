#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <vector>

// Mirrors a value between a property of a source object and properties of target objects. Connect the objects'
// change signals to the two slots; a change made by the binding itself is not carried back.
class Binding : public QObject {
    Q_OBJECT
public:
    explicit Binding(QObject* parent = nullptr);

    void setSource(QObject* source, const char* propertyName);
    void addTarget(QObject* target, const char* propertyName);

public slots:
    void onSourceChanged(QVariant value);
    void onTargetChanged(QVariant value);

private:
    struct Target {
        QPointer<QObject> object;
        QByteArray propertyName;
    };

    int m_sourceDepth = 0;
    int m_targetDepth = 0;
    std::vector<Target> m_targets;
    QByteArray m_sourcePropertyName;
    QPointer<QObject> m_source;
};
