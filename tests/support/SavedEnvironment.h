#pragma once

// Environment variables that a test changes, kept as they were and put back afterwards.

#include <QByteArray>
#include <QMap>

#include <initializer_list>

namespace vellory::test {

class SavedEnvironment {
public:
    void save(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            m_values.insert(name, qgetenv(name));
    }

    // As it was when saved.
    QByteArray value(const char *name) const { return m_values.value(name); }

    // Each saved variable as it was, unset if it was.
    void restore() const
    {
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

private:
    QMap<QByteArray, QByteArray> m_values;
};

}  // namespace vellory::test
