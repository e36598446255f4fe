#pragma once
// The source options of the main window (built-in sentences, course, exercises, text files,
// game) with the file list and the source's symbol. Works on the window's own controls; what
// each option offers comes from sources:: (lessons/sentencesources.h).

#include <QObject>
#include <QPixmap>
#include <array>
#include <functional>

#include "lessons/sentencesources.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;
struct ClavoVars;

class SourcePanel : public QObject {
    Q_OBJECT
public:
    // optMenu(0) to (4) and cboListFile belong to the window; lblIconaEsercizio is made here, as a
    // child of iconParent.
    SourcePanel(ClavoVars& vars, const std::array<QRadioButton*, sources::SourceOptionCount>& optMenu,
                QComboBox* cboListFile, QWidget* iconParent);

    QLabel* lblIconaEsercizio = nullptr;

    // The option handler: runs when an option becomes selected, and directly from
    // EnableSourceOptions.
    void optMenu_Click(int index);
    // Enables the options whose folders hold files and selects the built-in sentences.
    void EnableSourceOptions();
    // The list of the selected file source read again from its folder, its selected entry kept
    // while it is still listed: a file changed since the list was made shows as it is now.
    void RefreshList();
    // Sets ExerciseFile and TextFileExercise from the selected list entry.
    void ResolveExerciseFile();
    // Course mode after a finished lesson: selects the entry after the current one (the first
    // after the last) and resolves it.
    void SelectNextEntry();
    // The question at the end of a course lesson.
    void SaveCourseBookmark(const std::array<QString, MessageCount>& messageTable, QWidget* owner);

    // The source's symbol character ("&&", "7", "1", "4").
    QString Glyph() const { return glyph_; }
    bool GameAvailable() const { return static_cast<bool>(GameOption); }

    // SourceGame: the window's part of opening the game window. The option is enabled only while
    // this is set.
    std::function<void()> GameOption;

    // The picture drawn for a symbol character, size pixels square.
    static QPixmap GlyphPicture(const QString& glyph, int size);

private:
    void setGlyph(const QString& glyph);
    void fillList(const sources::SourceList& list);

    ClavoVars& v_;
    std::array<QRadioButton*, sources::SourceOptionCount> optMenu_;
    QComboBox* cbo_;
    QString glyph_;
};
