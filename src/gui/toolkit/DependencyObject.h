#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <map>
#include <memory>

// A widget that keeps the objects its properties depend on, by name, and owns them.
class DependencyObject : public QWidget {
    Q_OBJECT
public:
    explicit DependencyObject(QWidget* parent = nullptr);

    // Takes an object without a Qt parent; an object already kept under the name is deleted.
    QObject* insert(const QString& name, std::unique_ptr<QObject> object);
    QObject* object(const QString& name) const;
    int count() const { return static_cast<int>(m_objects.size()); }

signals:
    void propertyChanged(const char* propertyName, QVariant value, QObject* setter);

private:
    std::map<QString, std::unique_ptr<QObject>> m_objects;
};
