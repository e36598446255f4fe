// The main window's information command and its texts after a change of language.

#include <QLabel>
#include <QRadioButton>

#include "app/gui/frmabout.h"
#include "app/modclavo.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/sourcepanel.h"
#include "lessons/keytable.h"

void frmClavo::ApplyControlTexts()
{
    const MainWindowControlTexts& c = texts.Controls;
    for (std::size_t i = 0; i < optLevel.size(); ++i)
        optLevel[i]->setText(c.optLevelCaption[i]);
    for (std::size_t i = 0; i < optMenu.size(); ++i)
        optMenu[i]->setText(c.optMenuCaption[i]);
    for (std::size_t i = 0; i < lblMenu.size(); ++i)
        lblMenu[i]->setToolTip(c.lblMenuToolTip[i]);
    for (std::size_t i = 0; i < lblNumBatt.size(); ++i)
        lblNumBatt[i]->setToolTip(c.lblNumBattToolTip[i]);
    lblSmile->setToolTip(c.lblSmileToolTip);
    lblNumFrase->setToolTip(c.lblNumFraseToolTip);
    for (std::size_t i = 0; i < sentencefile::LevelCount; ++i)
        lblMediaLevel[i]->setToolTip(c.lblMediaLevelToolTip[i]);
    keyboardView->setKeyToolTip(KeyMenu, c.lblTasto37ToolTip);
    keyboardView->setFingerImageToolTip(c.imgMapDitaToolTip);
    imgMappaTastiEsterna->setToolTip(c.imgMappaTastiEsternaToolTip);
    keyboardView->setKeyToolTip(
        KeyB, keyboardView->model().FingerMapOn ? texts.MessageTable[MessageSplitToolTip] : QString());
}

void frmClavo::ShowInformation()
{
    QPointer<frmClavo> self(this);
    // The hands hidden, the information window shown.
    HideHands();
    const QString before = modClavo.LanguageName;
    AboutHooks hooks;
    hooks.mainWindow = this;
    hooks.printKeyboard = [self] {
        if (self)
            self->StampaTastiera();
    };
    // Tests answer the extended-edition window; else the information window shows its own.
    hooks.showInfoPro = InfoProStandIn();
    frmAbout::ShowModal(hooks);
    if (!self || !alive())
        return;
    shpEV->hide();
    // Nothing more while the language stayed the same.
    if (modClavo.LanguageName == before)
        return;
    // The whole window in the new language, then the welcome again.
    optMenu[sources::SourceBuiltIn]->setChecked(true);
    sourcePanel->optMenu_Click(0);
    LoadMainWindowTexts(texts, true);
    ApplyControlTexts();
    CreateBalloonTips(modClavo.UseLanguageFile);
    ReturnToWelcome = true;
    picDisplay->setFocus();
    cmdstart_Click();
}
