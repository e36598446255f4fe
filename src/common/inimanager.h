#pragma once
// Reads and writes keys of one section of one profile (INI) file, with the semantics of the
// classic profile-file functions (see profilefile.h).

#include <QString>
#include <vector>

#include "common/profilefile.h"

class IniManager {
public:
    void setNome(const QString& path) { nome_ = path; }
    QString nome() const { return nome_; }
    void setSezione(const QString& section) { sezione_ = section; }
    QString sezione() const { return sezione_; }
    // Which links the writes follow: the program's own files' rule unless set.
    void setLinks(profile::Links links) { links_ = links; }

    // Writes chiave=Valore; non-zero on success, 0 on failure (old file left whole), with the
    // system's text of the cause in *why when given.
    int Scrivi(const QString& chiave, const QString& Valore, QString* why = nullptr);
    // Reads chiave; a missing file, section or key gives the default. At most 254 characters.
    QString Leggi(const QString& chiave, const QString& defaultValue) const;
    // Deletes the whole section; non-zero on success, else 0 with the cause in *why when given.
    int CancellaSezione(QString* why = nullptr);
    // Deletes the key chiave of the section, the others staying; as CancellaSezione.
    int CancellaValore(const QString& chiave, QString* why = nullptr);
    // Writes keys saved together, each edit naming its own section, into file nome in one read and
    // one write: every one or, on a failure, none. Non-zero on success, as Scrivi.
    int writeEdits(const std::vector<profile::Edit>& edits, QString* why = nullptr);

private:
    QString nome_;
    QString sezione_;
    profile::Links links_ = profile::Links::Program;
};

// The section of a user's name in the per-user files (course bookmarks, best scores): the name
// with '[', ']', '=', ';' and control characters replaced by '_', so that no name can break the
// file; trimmed. Empty for an anonymous user.
QString UserSection(const QString& userName);
