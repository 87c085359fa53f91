#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

// The student's own files: copies of the viewer's text and drafts kept for them, under their
// documents folder ("Velnor/", and "Velnor/ciorne/" for drafts), never in the course.
class StudentFiles final {
public:
    // root empty: the documents folder's "Velnor" (the home folder's when there is no documents
    // folder). course: the course folder's real path, which nothing here may write into.
    explicit StudentFiles(const QString& course, const QString& root = {});

    // Saves bytes as the student's copy of the course file at relativePath (its path below the
    // course folder), over an earlier copy of the same file, whole or not at all. The path saved
    // to, or empty with why.
    QString saveCopy(const QString& relativePath, const QByteArray& bytes, QString* why) const;
    // Keeps bytes as a draft of fileName, under a name of its own (the time it was kept).
    QString saveDraft(const QString& fileName, const QByteArray& bytes, QString* why) const;

    const QString& root() const { return m_root; }

private:
    QString save(const QString& path, const QByteArray& bytes, QString* why) const;

    QString m_course;
    QString m_root;
};

} // namespace velnor
