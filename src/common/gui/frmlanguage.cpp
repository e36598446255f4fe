/*
 * Runs the language chooser as a dialog with two layouts, one for each variant. The constructor
 * builds the controls and then calls Form_Load, which needs them to set texts, connect handlers
 * and list the languages. Picking an entry only stores its text in SelectedLanguage. The close
 * button asks about a change and, on Yes, writes it through references into the caller's two
 * variables, which must therefore outlive the dialog.
 */
#include "common/gui/frmlanguage.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

#include "common/gui/colours.h"
#include "common/gui/cursors.h"
#include "common/gui/fixeddialog.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/gui/plaintext.h"
#include "common/langtext.h"
#include "common/qttranslation.h"

// The chooser's pictures sit in a static library: registered before their first use.
static void initChooserResources()
{
    // This macro cannot be used inside a namespace, so the helper stands at file level, ahead of
    // the unnamed one.
    Q_INIT_RESOURCE(chooser);
}

namespace {

// Our own picture from the chooser's resources at the given size; tint, when valid, recolours
// every painted pixel (the ornament's shadow).
QPixmap chooserPicture(const QString& name, QSize size, const QColor& tint = QColor(), qreal opacity = 1.0)
{
    initChooserResources();
    // At least 1 x 1, as an empty size would give a null image that cannot be painted on.
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/chooser/") + name + QStringLiteral(".svg"));
    // A picture that is missing or cannot be read gives a fully transparent pixmap of the asked
    // size, with no error to the caller.
    if (svg.isValid()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacity);
        svg.render(&p, QRectF(img.rect()));
        if (tint.isValid()) {
            p.setOpacity(1.0);
            // SourceIn puts the tint's colour in place of the painted one but keeps the alpha
            // already there, so a shape drawn at 0.35 stays that faint and its surroundings stay
            // clear. The opacity goes back to 1 first, or the tint would not take full effect.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(img.rect(), tint);
        }
    }
    return QPixmap::fromImage(img);
}

void setBackgroundColour(QWidget* w, std::uint32_t bgr)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColourToQColor(bgr));
    w->setPalette(p);
}

}  // namespace

QPixmap ChooserPicture(const QString& name, QSize size)
{
    return chooserPicture(name, size);
}

frmLanguage::frmLanguage(ChooserVariant variant, const QString& appFolder, QString& languageName, bool& useLanguageFile,
                         const LanguageChooserHooks& hooks, QWidget* owner)
    : QDialog(owner),
      variant_(variant),
      appFolder_(appFolder),
      languageName_(languageName),
      useLanguageFile_(useLanguageFile),
      hooks_(hooks)
{
    setObjectName(QStringLiteral("frmLanguage"));
    // A fixed tool window: no minimise or maximise button, not in the taskbar.
    setWindowFlags(FixedDialogFlags(FixedFrame::ToolWindow));
    setFont(ArialFont(8));
    if (variant_ == ChooserVariant::Tutor)
        buildTutor();
    else
        buildEditor();
    // Comes last, since it uses the controls that the build functions create.
    Form_Load();
}

frmLanguage::~frmLanguage() = default;

void frmLanguage::Choose(ChooserVariant variant, const QString& appFolder, QString& languageName, bool& useLanguageFile,
                         const LanguageChooserHooks& hooks, QWidget* owner)
{
    // The result of exec() is not needed: a confirmed change has already reached the caller
    // through the two references.
    frmLanguage dlg(variant, appFolder, languageName, useLanguageFile, hooks, owner);
    dlg.exec();
}

void frmLanguage::buildTutor()
{
    setFixedSize(291, 191);  // 4365 x 2865 twips
    setBackgroundColour(this, 0xF4E4CC);
    // Siblings created later lie on top, so the shadow (1) is made before the globe (0), and both
    // before the controls that must stay above them.
    for (int i = 1; i >= 0; --i) {
        lblSfondo[std::size_t(i)] = new PlainLabel(this);
        lblSfondo[std::size_t(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    lblMess = new PlainLabel(this);
    lblMess->setGeometry(16, 22, 259, 18);
    lblMess->setFont(ArialFont(9, true));
    cboFileLanguage = new QComboBox(this);
    cboFileLanguage->setObjectName(QStringLiteral("cboFileLanguage"));
    cboFileLanguage->setGeometry(16, 48, 200, 24);
    picBar = new QWidget(this);
    picBar->setObjectName(QStringLiteral("picBar"));
    // The bar fills the bottom of the window: 141 + 50 = 191, the window's height.
    picBar->setGeometry(0, 141, 291, 50);
    imgFrecciaReturn = new PlainLabel(picBar);
    imgFrecciaReturn->setGeometry(8, 9, 32, 32);
    cmdInfoAuthor = new QPushButton(picBar);
    cmdInfoAuthor->setGeometry(172, 10, 34, 30);
    cmdInfoAuthor->setIcon(chooserPicture(QStringLiteral("info"), QSize(22, 22)));
    cmdInfoAuthor->setIconSize(QSize(22, 22));
    cmdChiudi = new QPushButton(picBar);
    cmdChiudi->setGeometry(212, 10, 72, 30);
    // Push buttons in a dialog are auto-default from the start; with this off for both buttons,
    // Enter presses neither of them.
    cmdChiudi->setAutoDefault(false);
    cmdInfoAuthor->setAutoDefault(false);
}

void frmLanguage::buildEditor()
{
    setFixedSize(248, 141);  // 3720 x 2115 twips
    // This layout has no shadow, bar or bar icon: lblSfondo[1], picBar and imgFrecciaReturn stay
    // null, so code that uses them must check the variant first.
    lblSfondo[0] = new PlainLabel(this);
    lblSfondo[0]->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblSfondo[0]->setGeometry(168, 8, 72, 72);
    lblSfondo[0]->setPixmap(chooserPicture(QStringLiteral("globe"), QSize(72, 72), QColor(), 0.35));
    lblMess = new PlainLabel(this);
    lblMess->setGeometry(12, 14, 224, 18);
    cboFileLanguage = new QComboBox(this);
    cboFileLanguage->setObjectName(QStringLiteral("cboFileLanguage"));
    cboFileLanguage->setGeometry(12, 40, 160, 24);
    // Editable, but typing changes nothing: only a choice from the list counts. The box would take
    // a typed text that names an entry for a choice of it when its edit finishes (Enter, or the
    // focus gone): that matching is cut off.
    cboFileLanguage->setEditable(true);
    // This and the steps below must follow setEditable(true), which creates the line edit they
    // work on.
    cboFileLanguage->setInsertPolicy(QComboBox::NoInsert);
    cboFileLanguage->setCompleter(nullptr);
    QObject::disconnect(cboFileLanguage->lineEdit(), &QLineEdit::editingFinished, cboFileLanguage, nullptr);
    QObject::disconnect(cboFileLanguage->lineEdit(), &QLineEdit::returnPressed, cboFileLanguage, nullptr);
    cboFileLanguage->lineEdit()->installEventFilter(this);
    cmdInfoAuthor = new QPushButton(this);
    cmdInfoAuthor->setGeometry(12, 98, 36, 30);
    cmdInfoAuthor->setIcon(chooserPicture(QStringLiteral("translator"), QSize(22, 22)));
    cmdInfoAuthor->setIconSize(QSize(22, 22));
    cmdInfoAuthor->setAutoDefault(false);
    cmdChiudi = new QPushButton(this);
    cmdChiudi->setGeometry(158, 98, 78, 30);
    // Enter and Esc act as a click on it.
    cmdChiudi->setDefault(true);
}

void frmLanguage::Form_Load()
{
    // The window's texts, from the language file or the built-in ones.
    const QString folder = appFolder_;
    const QString language = languageName_;
    // The lookup refers to the two locals above, so it must not be called after this function
    // returns.
    const ChooserTextSet t = LoadChooserTexts(variant_, useLanguageFile_, [&folder, &language](const QString& key) {
        return GetLangText(folder, language, key);
    });
    setWindowTitle(t.caption);
    lblMess->setText(t.lblMess);
    cmdChiudi->setText(t.cmdChiudiCaption);
    cmdChiudi->setToolTip(t.cmdChiudiToolTip);
    cmdInfoAuthor->setToolTip(t.cmdInfoAuthorToolTip);
    // Kept in the dialog because the confirmation and the translator message need them later.
    ChooserTexts = t.ChooserTexts;

    // Hand cursors over the buttons, and their handlers.
    cmdChiudi->setCursor(HandCursor());
    cmdInfoAuthor->setCursor(HandCursor());
    connect(cmdChiudi, &QPushButton::clicked, this, &frmLanguage::cmdChiudi_Click);
    connect(cmdInfoAuthor, &QPushButton::clicked, this, &frmLanguage::cmdInfoAuthor_Click);
    // The activated signal comes only from the user's own choice, not from setCurrentIndex, so
    // filling the list does not count as picking a language.
    connect(cboFileLanguage, qOverload<int>(&QComboBox::activated), this, &frmLanguage::cboFileLanguage_Click);

    if (variant_ == ChooserVariant::Tutor) {
        // The ornament: a large globe and its grey shadow behind the controls.
        const QSize client = size();
        lblSfondo[0]->setGeometry(0, 0, client.width() - 2, client.height() - 2);
        lblSfondo[1]->setGeometry(0, 0, client.width(), client.height());
        const QSize glyph(120, 120);
        // In the window 291 pixels wide the globe starts at x = 291 - 120 - 6 = 165 and y = 6; its
        // shadow, moved by 2 each way, starts at 167, 8.
        const QPoint at(client.width() - glyph.width() - 6, 6);
        const auto ornament = [&](QLabel* l, const QPixmap& pm, QPoint offset) {
            QPixmap canvas(l->size());
            canvas.fill(Qt::transparent);
            QPainter p(&canvas);
            p.drawPixmap(at + offset, pm);
            // The painter must be finished before the label takes the pixmap, which may not be
            // copied while it is being painted on.
            p.end();
            l->setPixmap(canvas);
        };
        ornament(lblSfondo[1], chooserPicture(QStringLiteral("globe"), glyph, QColor(160, 160, 160), 0.35),
                 QPoint(2, 2));
        ornament(lblSfondo[0], chooserPicture(QStringLiteral("globe"), glyph, QColor(), 0.30), QPoint(0, 0));
        // The bar's icon.
        if (hooks_.barIcon)
            imgFrecciaReturn->setPixmap(hooks_.barIcon(imgFrecciaReturn->size()));
    }

    // The language files listed, the current language selected.
    FillLanguageList();
    // Taken from the caller's name rather than from the list, so it is set even if no entry was
    // selected.
    SelectedLanguage = languageName_;
}

// Rebuilds the list from the program folder. FillingList is raised meanwhile, which makes
// cboFileLanguage_Click ignore what it is told.
void frmLanguage::FillLanguageList()
{
    cboFileLanguage->clear();
    if (cboFileLanguage->isEditable())
        cboFileLanguage->setEditText(QString());
    FillingList = true;
    // The leading :: calls the free function of the same name; without it the name would mean this
    // method.
    const LanguageList list = ::FillLanguageList(appFolder_, languageName_, variant_);
    cboFileLanguage->addItems(list.entries);
    cboFileLanguage->setCurrentIndex(list.selected);
    // Comes after setCurrentIndex, which puts the entry's own text into the edit and would
    // overwrite this one.
    if (!list.boxText.isEmpty() && cboFileLanguage->isEditable())
        cboFileLanguage->setEditText(list.boxText);
    // A locked list leaves the flag up, so that later choices are ignored too and SelectedLanguage
    // keeps its value.
    FillingList = list.locked;
}

void frmLanguage::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (variant_ == ChooserVariant::Tutor && !painted_ && hooks_.paintGradients) {
        // Set before the call, so that a further show event, even one raised by the hook itself,
        // does not paint again.
        painted_ = true;
        hooks_.paintGradients(this, picBar);
    }
    // Centred on the owner, else on the screen, when it first shows; back from a minimise it keeps
    // its place.
    if (placed_)
        return;
    placed_ = true;
    const QWidget* owner = parentWidget();
    const QRect area =
        owner ? owner->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), size()));
    // Lines up the two centres: on a screen area of 1920 x 1080 at 0, 0 the centre is 959, 539,
    // that of a 291 x 191 window is 145, 95, and the window moves to 814, 444.
    move(area.center() - rect().center());
}

bool frmLanguage::eventFilter(QObject* watched, QEvent* e)
{
    // Enter in the editor's box is the default button's, never a choice of the typed text.
    if (e->type() == QEvent::KeyPress && cboFileLanguage && watched == cboFileLanguage->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Runs cmdChiudi_Click at once, so the question has been answered and the dialog
            // accepted when this returns.
            cmdChiudi->click();
            // The key is used up here; passed on, it could reach the dialog and press the default
            // button a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Esc without modifiers goes through cmdChiudi in the editor, so a changed language is still asked
// about. In the tutor it reaches QDialog, which rejects the dialog and leaves the caller's
// variables as they were.
void frmLanguage::keyPressEvent(QKeyEvent* e)
{
    // The editor's close button is also the cancel button.
    if (variant_ == ChooserVariant::Editor && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdChiudi->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmLanguage::cboFileLanguage_Click(int index)
{
    if (FillingList || index < 0)
        return;
    // Reads the entry itself, not the edit's text, so typed text does not get into
    // SelectedLanguage.
    SelectedLanguage = cboFileLanguage->itemText(index);
}

// Applies the choice if one has to be confirmed and the user says Yes. The dialog closes in every
// case: after No, the caller's language simply stays as it was.
void frmLanguage::cmdChiudi_Click()
{
    if (ChooserMustAsk(SelectedLanguage, languageName_)) {
        const auto answer =
            ShowMessage(this, QMessageBox::Question, ChooserTitle(variant_),
                        ChooserQuestion(ChooserTexts[0], SelectedLanguage), QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            const LanguageChoice choice = ApplyLanguageChoice(appFolder_, SelectedLanguage);
            languageName_ = choice.LanguageName;
            useLanguageFile_ = choice.UseLanguageFile;
            // Needs the new values, so it follows the two assignments.
            LoadQtTranslation(languageName_, useLanguageFile_);
        }
    }
    accept();
}

// Tells about the language now in use, not the one just picked in the list. Without a language
// file nothing is looked up, and author and mail stay empty.
void frmLanguage::cmdInfoAuthor_Click()
{
    QString author, mail;
    if (useLanguageFile_) {
        author = GetLangText(appFolder_, languageName_, QStringLiteral("InfoAuthor"));
        mail = GetLangText(appFolder_, languageName_, QStringLiteral("MailAuthor"));
    }
    ShowMessage(this, QMessageBox::Information, ChooserTitle(variant_),
                TranslatorText(ChooserTexts, useLanguageFile_, languageName_, author, mail), QMessageBox::Ok);
}
