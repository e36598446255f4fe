#pragma once
// Reading the practice material of an exercise: one sentence of a sentence file, fitted to the
// display and cut to what the keyboard can type, or a whole plain text file.

#include <QByteArray>
#include <QString>
#include <functional>

struct ClavoVars;

// How wide a text is on the sentence display (in the display's units), and how wide a line may be.
struct DisplayWidth {
    std::function<int(const QString&)> measure;  // empty: no line is shortened
    int maxWidth = 0;
};

// Drops characters from the end of line until it fits; then a line of 1 character becomes that
// character four times and a line of 2 characters the two twice (an empty line stays empty).
QString FitSentenceToWidth(const QString& line, const DisplayWidth& display);

// The line without the characters that the current key table (modClavo.CharCode) cannot type.
QString KeepTypeableCharacters(const QString& line);

// Sentence number of level (1-3) of the sentence file, ready to type: one line, or two lines
// joined by CR LF, each fitted to the display before its untypeable characters are dropped.
// Empty when the file, section or key is missing or the value is empty.
QString ReadSentence(const QString& file, int level, int number, const DisplayWidth& display);

// The text of a text file: UTF-8 when the bytes are valid UTF-8 (a BOM is dropped), else
// Windows-1252, one character per byte. A sequence cut off at the end is not valid UTF-8.
QString DecodeTextFile(const QByteArray& bytes);

// One practice text from the lines of a text file: each line break (CR LF, LF or CR) becomes a
// blank, or nothing when a blank comes just before it; blanks at both ends are removed.
QString JoinTextLines(const QString& text);

// How the read of a text exercise went.
enum class TextFileRead {
    Ok,
    Unreadable,  // missing, not a file, or the read failed
    Empty,       // nothing to type: empty, or blanks only once its lines are joined
    TooLong,     // grown to sources::TextFileSizeLimit bytes or more since it was listed
};

// Reads a text file into one practice text (*text is set only when Ok); only up to the size limit
// is read.
TextFileRead ReadTextExercise(const QString& path, QString* text);

// Reads modClavo.ExerciseFile into modClavo.PracticeText. On failure calls reportFailure with the
// file's path and why, empties ExerciseFile, clears TextFileExercise and sets v.ReturnToWelcome;
// PracticeText stays as it was.
bool LoadTextExercise(ClavoVars& v, const std::function<void(const QString& path, TextFileRead why)>& reportFailure);
