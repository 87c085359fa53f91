#pragma once

#include <QLabel>
#include <QString>

namespace velnor {

// The name of the file the viewer shows (its path below the course folder), on one line in the
// free room of the strip above the text: cut in the middle when it does not fit, whole in its
// tooltip and for a screen reader.
class FileNameLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileNameLabel)

public:
    explicit FileNameLabel(QWidget* parent);

    // An empty name shows nothing.
    void setName(const QString& name);
    QString name() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showName();

    QString m_name;
};

} // namespace velnor
