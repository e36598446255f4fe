/*
 * Runs a small frameless dialog that takes the user's name and the Swiss keyboard layout. The
 * constructor builds the controls with Italian texts, then loads the language texts, the saved
 * settings and the current layout into them. Key presses in the name box are caught by an event
 * filter and turned into characters of the chosen layout, while a click on a layout picture
 * switches the layout at once. One guarded step stores the name and the remember tick, reached
 * from done() or, failing that, from the destructor.
 */
#include "app/gui/frminput.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QValidator>

#include "app/accessname.h"
#include "app/gui/paintgradient.h"
#include "app/gui/resources.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "app/tutortext.h"
#include "common/gui/controls.h"
#include "common/gui/cursors.h"
#include "common/gui/fonts.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "common/texttable.h"
#include "platform/capslock.h"
#include "platform/gui/windowutil.h"

namespace {

// The texts a language file gives the window; the OK button has a tool tip only from a language
// file.
enum InputTextId : int {
    // The values index kInputTexts directly, so a new id goes before InputTextCount and its row to
    // the same place in the table.
    InputCloseToolTip,
    InputWelcome,
    InputNamePrompt,
    InputRemember,
    InputGermanLayoutToolTip,
    InputFrenchLayoutToolTip,
    InputTextCount
};

// clang-format off
constexpr TextRow<InputTextId> kInputTexts[] = {
    {InputCloseToolTip,         "0066", ""},
    {InputWelcome,              "0012", "Benvenuti nel tutore di dattilografia"},
    {InputNamePrompt,           "0096", "Scrivi il tuo nome"},
    {InputRemember,             "0138", "Ricorda il tuo nome al prossimo accesso"},
    {InputGermanLayoutToolTip,  "1004", "Layout svizzero-tedesco"},
    {InputFrenchLayoutToolTip,  "1005", "Layout svizzero-francese"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kInputTexts, InputTextCount));

QString italian(InputTextId id)
{
    return ItalianText(kInputTexts[id]);
}

// Looks the text up by its key in the language file; used in place of italian() when
// modClavo.UseLanguageFile is set.
QString lookedUp(InputTextId id)
{
    return GetLangText(KeyText(kInputTexts[id]));
}

// Drops what the name box does not take (control characters, characters the settings file
// cannot hold), whether typed or pasted.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Corrects the text in place and reports Acceptable even then, because QLineEdit takes over
    // the changed text, whereas Invalid would throw away a whole paste for one bad character.
    State validate(QString& input, int& pos) const override
    {
        const QString clean = CleanNameText(input);
        if (clean != input) {
            // Counts the dropped characters as if they all stood before the cursor: 4 characters
            // with 1 dropped move a cursor at 4 to 3. With the cursor at 1 and 2 dropped the
            // result is -1, which the next line lifts to 0.
            pos = std::min<int>(pos - int(input.size() - clean.size()), int(clean.size()));
            pos = std::max(pos, 0);
            input = clean;
        }
        return Acceptable;
    }
};

}  // namespace

// The size is fixed before Form_Load, which paints the background at the widget's current size,
// and the controls exist before Form_Load fills them.
frmInput::frmInput(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(ProductName);
    setFixedSize(ClientWidth, ClientHeight);
    buildControls();
    Form_Load();
}

// The child controls are still alive in this body, since QWidget deletes them later, so the name
// and the tick can still be read. After done() the call does nothing.
frmInput::~frmInput()
{
    // A window destroyed without closing still leaves its answer.
    Form_Unload();
}

void frmInput::buildControls()
{
    InitResources();
    const QSize layoutSize(72, 48);
    imgFlag[0] = SvgPixmap(QStringLiteral(":/dialogs/dialogs/layout_de.svg"), layoutSize);
    imgFlag[1] = SvgPixmap(QStringLiteral(":/dialogs/dialogs/layout_fr.svg"), layoutSize);
    imgFlag[2] = SvgPixmap(QStringLiteral(":/dialogs/dialogs/layout_de_grey.svg"), layoutSize);
    imgFlag[3] = SvgPixmap(QStringLiteral(":/dialogs/dialogs/layout_fr_grey.svg"), layoutSize);

    Image1 = new PlainLabel(this);
    Image1->setGeometry(14, 12, 32, 32);
    Image1->setPixmap(SvgPixmap(QStringLiteral(":/dialogs/dialogs/user.svg"), QSize(32, 32)));

    lblBenvenuto = new PlainLabel(italian(InputWelcome), this);
    lblBenvenuto->setObjectName(QStringLiteral("lblBenvenuto"));
    lblBenvenuto->setGeometry(56, 12, 295, 32);
    lblBenvenuto->setFont(ArialFont(10, true));
    lblBenvenuto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(12, 50, 339, 2);

    lblDigitaNome = new PlainLabel(italian(InputNamePrompt), this);
    lblDigitaNome->setObjectName(QStringLiteral("lblDigitaNome"));
    lblDigitaNome->setGeometry(14, 60, 220, 18);
    lblDigitaNome->setFont(ArialFont(8.25, true));

    txtNomeUtente = new QLineEdit(this);
    txtNomeUtente->setObjectName(QStringLiteral("txtNomeUtente"));
    txtNomeUtente->setGeometry(14, 80, 220, 24);
    txtNomeUtente->setFont(ArialFont(9.75));
    // The filter in eventFilter handles typed keys; the validator also covers text that comes in
    // by paste or drop.
    txtNomeUtente->setValidator(new NameValidator(txtNomeUtente));
    txtNomeUtente->installEventFilter(this);
    SwissKeyInput::prepareWidget(txtNomeUtente);
    connect(txtNomeUtente, &QLineEdit::textChanged, this, &frmInput::txtNomeUtente_Change);

    imgKeyboard = new PlainLabel(this);
    imgKeyboard->setGeometry(252, 62, 96, 48);
    imgKeyboard->setPixmap(SvgPixmap(QStringLiteral(":/dialogs/dialogs/keyboard.svg"), QSize(96, 48)));

    chkRemember = new QCheckBox(italian(InputRemember), this);
    chkRemember->setObjectName(QStringLiteral("chkRemember"));
    chkRemember->setGeometry(14, 112, 337, 20);
    chkRemember->setFont(ArialFont(8.25));

    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFrameShadow(QFrame::Plain);
    Shape1->setStyleSheet(QStringLiteral("color: #7a8ea8"));
    Shape1->setGeometry(12, 142, 230, 98);

    Label1 = new PlainLabel(QStringLiteral("Keyboard Layout"), this);
    Label1->setGeometry(22, 148, 210, 16);
    Label1->setFont(ArialFont(8.25, true));

    for (int i = 0; i < 2; ++i) {
        auto* img = new PlainLabel(this);
        img->setObjectName(QStringLiteral("imgLayout%1").arg(i));
        // The left edges fall at 30 and 140, so the two pictures, 72 wide, both lie inside Shape1,
        // which runs from 12 to 242.
        img->setGeometry(30 + i * 110, 172, layoutSize.width(), layoutSize.height());
        img->installEventFilter(this);
        imgLayout[std::size_t(i)] = img;
    }
    imgLayout[0]->setToolTip(italian(InputGermanLayoutToolTip));
    imgLayout[1]->setToolTip(italian(InputFrenchLayoutToolTip));

    cmdChiudi = CloseButton(this, QStringLiteral("OK"), QRect(262, 206, 86, 30));
    connect(cmdChiudi, &QPushButton::clicked, this, &frmInput::cmdChiudi_Click);
}

void frmInput::Form_Load()
{
    SetTopmost(this, true);
    SetDialogFrame(this);
    for (QWidget* w : {static_cast<QWidget*>(cmdChiudi), static_cast<QWidget*>(chkRemember),
                       static_cast<QWidget*>(imgLayout[0]), static_cast<QWidget*>(imgLayout[1])})
        w->setCursor(HandCursor());
    if (modClavo.UseLanguageFile)
        LoadLanguageTexts();
    // Set before the name is filled in, so a longer stored name is cut to the limit.
    txtNomeUtente->setMaxLength(MaxUserNameLength);
    const AccessSettings s = LoadAccessSettings();
    if (!s.Name.isEmpty())
        txtNomeUtente->setText(s.Name);
    // With no stored name the box stays empty and textChanged is not emitted, so the direct call
    // below is what clears a tick loaded without a name.
    chkRemember->setChecked(s.Remember);
    // Right from the start, not only once the window is active: no name, nothing to remember.
    txtNomeUtente_Change();
    ShowLayoutChoice(modClavo.KeyboardLayoutIndex);
    keys_.keyboard().setLayout(modClavo.KeyboardLayoutIndex);
    // Caps Lock may have been switched on before the dialog opened, a key press that keys_ did not
    // see, so its state is read from the system here.
    keys_.keyboard().setCapsLock(IsKeyStateOn(VK_CAPITAL));

    // Left and right colours agree in both rows, so the gradient runs from top to bottom only.
    SetGradientBackground(this, 0xDEB686, 0xDEB686, 0xF9EFE1, 0xF9EFE1);
}

// Replaces the Italian texts set by buildControls. Label1 and the OK caption have no row in the
// table and keep their wording.
void frmInput::LoadLanguageTexts()
{
    cmdChiudi->setToolTip(lookedUp(InputCloseToolTip));
    lblBenvenuto->setText(lookedUp(InputWelcome));
    lblDigitaNome->setText(lookedUp(InputNamePrompt));
    chkRemember->setText(lookedUp(InputRemember));
    imgLayout[0]->setToolTip(lookedUp(InputGermanLayoutToolTip));
    imgLayout[1]->setToolTip(lookedUp(InputFrenchLayoutToolTip));
}

void frmInput::showEvent(QShowEvent* e)
{
    // Centred on the owner (the veil or the main window).
    if (!placed_) {
        // A window can be shown again, for example after being minimised; the flag keeps that from
        // undoing a move by the user.
        placed_ = true;
        CentreOnOwner(this);
    }
    QDialog::showEvent(e);
}

bool frmInput::event(QEvent* e)
{
    // The base class handles the event first, so the focus and selection set by Form_Activate come
    // last. This happens at each activation, not just the first.
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return result;
}

void frmInput::Form_Activate()
{
    // The text cannot be longer than MaxUserNameLength, so this selects all of it and the next
    // typed character replaces the old name.
    txtNomeUtente->setSelection(0, MaxUserNameLength);
    txtNomeUtente->setFocus();
    if (txtNomeUtente->text().isEmpty()) {
        chkRemember->setChecked(false);
        chkRemember->setEnabled(false);
    }
}

// Emptying the box clears the tick, and typing a new name enables the check box again without
// bringing the tick back.
void frmInput::txtNomeUtente_Change()
{
    const bool any = !txtNomeUtente->text().isEmpty();
    chkRemember->setEnabled(any);
    if (!any)
        chkRemember->setChecked(false);
}

bool frmInput::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtNomeUtente) {
        switch (e->type()) {
        case QEvent::KeyPress:
            // True stops the event here; false lets the box handle the key itself, as with arrows
            // or Backspace.
            if (txtNomeUtente_KeyPress(static_cast<QKeyEvent*>(e)))
                return true;
            break;
        case QEvent::KeyRelease:
            keys_.keyEvent(static_cast<QKeyEvent*>(e));
            break;
        case QEvent::FocusOut:
            // Keys released after the focus has gone are not reported to this filter, so keys_ is
            // told of the change.
            keys_.focusOut();
            break;
        default:
            break;
        }
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        for (int i = 0; i < 2; ++i) {
            QLabel* img = imgLayout[std::size_t(i)];
            // The release counts as a click only inside the picture: Qt sends it to the pressed
            // widget even when the mouse has been dragged off.
            if (watched == img && me->button() == Qt::LeftButton && img->rect().contains(me->position().toPoint())) {
                imgLayout_Click(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

bool frmInput::txtNomeUtente_KeyPress(QKeyEvent* e)
{
    const QString typed = keys_.typedText(e);
    QString chars;
    for (const QChar c : typed)
        if (c.isPrint())
            chars += c;
    if (chars.isEmpty())
        // Editing keys and shortcuts go on to the box; a dead key waits for its letter.
        return keys_.dropsSystemText(e);
    // Characters go in one at a time, so each is checked against a text that already holds the
    // ones before it.
    for (const QChar c : chars)
        if (!NameKeyRefused(txtNomeUtente->text(), QString(c)))
            txtNomeUtente->insert(QString(c));
    // A refused character is consumed too; otherwise the box would insert the system layout's text
    // for the same key.
    return true;
}

void frmInput::keyPressEvent(QKeyEvent* e)
{
    // No cancel: Esc does nothing.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // QDialog would answer Escape with reject() and close the window.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The choice takes effect in modClavo at once, not at closing. Picture, stored index and keys_
// must change together, or the box would type on a layout other than the one shown.
void frmInput::imgLayout_Click(int index)
{
    modClavo.KeyboardLayoutIndex = index;
    ShowLayoutChoice(index);
    keys_.keyboard().setLayout(index);
    if (modClavo.SoundOn)
        PlaySoundResource(SoundHit);
}

// Any value other than SwissGerman is shown as French, so one picture is in colour and the other
// grey whatever the index. The grey version of picture i is imgFlag[i + 2].
void frmInput::ShowLayoutChoice(int layout)
{
    if (layout != SwissGerman) {
        imgLayout[1]->setPixmap(imgFlag[1]);
        imgLayout[0]->setPixmap(imgFlag[2]);
    } else {
        imgLayout[0]->setPixmap(imgFlag[0]);
        imgLayout[1]->setPixmap(imgFlag[3]);
    }
}

// accept() ends in done(), which does the storing.
void frmInput::cmdChiudi_Click()
{
    accept();
}

void frmInput::done(int result)
{
    // Stored before the base class ends the dialog, so code waiting on exec() or on the finished
    // signal finds the new values. Closing the visible window by other means goes through reject()
    // and so comes here too.
    Form_Unload();
    QDialog::done(result);
}

void frmInput::Form_Unload()
{
    if (unloaded_)
        return;
    // The destructor calls this again after a normal close; the flag keeps the settings from being
    // written twice.
    unloaded_ = true;
    // SaveAccessSettings is handed only the tick, so the name has to be in modClavo first.
    modClavo.UserName = UserNameFromBox(txtNomeUtente->text());
    SaveAccessSettings(chkRemember->isChecked());
}
