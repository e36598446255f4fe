#pragma once
// Windows-1252: Latin-1 with 32 extra characters in 0x80-0x9F.

#include <QByteArray>
#include <QString>

namespace cp1252 {

QString decode(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encode(const QString& text);
// The Windows-1252 code of one character, or -1 when it has none.
int codeOf(QChar c);
QChar charOf(unsigned char code);

}  // namespace cp1252
