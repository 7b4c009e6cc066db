// TOrvellaForm, the menus: the main menu, the grid's popup menu, the find,
// filter, marks and undo commands, the commands on the current value, the
// CSV commands and the sort menu that offers one item per field. Each
// action's state follows what the table page reports.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "Languages.h"
#include "OrvellaForm.h"
#include "TableDocument.h"
#include "TablePage.h"

namespace {

// "n  FIELDNAME" for every field, in field order.
QStringList SortMenuCaptions(const QStringList& FieldNames) {
  QStringList captions;
  for (int k = 1; k <= FieldNames.size(); ++k)
    captions << QStringLiteral("%1  %2").arg(k).arg(FieldNames.at(k - 1));
  return captions;
}

}  // namespace

// Builds the menu bar and its File, Edit, View and Info menus, then the grid's popup items, and
// ends with BuildValueCommands. Every menu is created under MainMenuOrvella, so MenuNamed can find
// it by object name later; BuildViewCommands and BuildCsvCommands look up these menus and must run
// after this.
void TOrvellaForm::BuildMenus() {
  MainMenuOrvella = new QMenuBar(this);
  MainMenuOrvella->setObjectName(QStringLiteral("MainMenuOrvella"));
  setMenuBar(MainMenuOrvella);

  // The object name goes on both the menu and its menu action, so a lookup by name finds the menu
  // whether it searches for a QMenu or for a QAction.
  auto menu = [](QWidget* Parent, const char* Name, const QString& Caption) {
    auto* m = new QMenu(Caption, Parent);
    m->setObjectName(QLatin1String(Name));
    m->menuAction()->setObjectName(QLatin1String(Name));
    return m;
  };
  // Target names an action that already exists, and triggering the menu item triggers it. A null
  // Target leaves the item unconnected, so the caller connects it with ConnectAction. A Picture of
  // -1 means no icon; any other value is an index into ImageListButtons.
  auto item = [this](QMenu* Menu, const char* Name, const QString& Caption, const char* Target,
                     int Picture = -1) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QLatin1String(Name));
    if (Picture >= 0) a->setIcon(ImageListButtons.value(Picture));
    // Act(Target) is resolved now, so every action named here must be built before BuildMenus
    // runs.
    if (Target) connect(a, &QAction::triggered, Act(Target), &QAction::trigger);
    return a;
  };
  auto separator = [](QMenu* Menu, const char* Name) {
    Menu->addSeparator()->setObjectName(QLatin1String(Name));
  };

  QMenu* FileMenu = menu(MainMenuOrvella, "FileMenu", tr("Datei"));
  item(FileMenu, "FileNewItem", tr("Neu"), "FileNewAction")->setShortcut(Qt::CTRL | Qt::Key_N);
  item(FileMenu, "FileOpenItem", tr("Öffnen ..."), "FileOpenAction", 0)->setShortcut(Qt::CTRL | Qt::Key_O);
  // The recent-files submenu is parented to FileMenu, not to the menu bar, but the recursive
  // findChild in MenuNamed still reaches it.
  FileRecentMenu = menu(FileMenu, "FileRecentMenu", tr("Zuletzt geöffnet"));
  FileMenu->addMenu(FileRecentMenu);
  FileSaveItem = item(FileMenu, "FileSaveItem", tr("Speichern"), "FileSaveAction", 1);
  FileSaveItem->setShortcut(Qt::CTRL | Qt::Key_S);
  item(FileMenu, "FileSaveAsItem", tr("Speichern als"), "FileSaveAsAction")
      ->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  item(FileMenu, "FileInfoItem", tr("Datei-Informationen"), "FileInfoAction");
  item(FileMenu, "FileExitApplicationItem", tr("Beenden"), "FileExitApplicationAction")
      ->setShortcut(Qt::CTRL | Qt::Key_Q);
  MainMenuOrvella->addMenu(FileMenu);

  QMenu* EditItem = menu(MainMenuOrvella, "EditItem", tr("Bearbeiten"));
  item(EditItem, "EditCutItem", tr("ausschneiden"), "EditCutAction", 2)->setEnabled(false);
  QAction* copy = item(EditItem, "EditCopyItem", tr("kopieren"), nullptr);
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // Copy is connected with Pending::Keep, so an open cell edit stays open while the selection is
  // copied. Paste uses ConnectAction's default instead.
  ConnectAction(copy, &TOrvellaForm::EditCopyActionExecute, Pending::Keep);
  QAction* paste = item(EditItem, "EditPasteItem", tr("einfügen"), nullptr);
  paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  ConnectAction(paste, &TOrvellaForm::EditPasteActionExecute);
  item(EditItem, "EditDataSetSubmenu", tr("Datensatz einfügen"), "EditAddRecordAction");
  item(EditItem, "MenuItem9", tr("Datensatz löschen"), "EditDeleteRecordAction");
  separator(EditItem, "MenuItem12");
  item(EditItem, "MenuItem10", tr("Feld hinzufügen"), "EditAddFieldAction");
  item(EditItem, "EditFieldSubmenu", tr("Feld löschen"), "EditDeleteFieldAction");
  separator(EditItem, "MenuItem11");
  // The sort submenu is created empty here. RebuildSortMenu fills it only when the page emits
  // FieldsShown.
  MenuItemSortDB = menu(EditItem, "MenuItemSortDB", tr("Sortieren nach Feld Nr."));
  EditItem->addMenu(MenuItemSortDB);
  // It names the fields; any refill may follow a change of the fields,
  // their number or their names' code page. A refill that leaves the names
  // as they were keeps the items, so a sort never removes the item that
  // started it.
  connect(Page, &TablePage::FieldsShown, this, [this] {
    QStringList shown;
    for (const QAction* entry : SortMenuItems)
      shown << entry->text();
    // For example, if field 2 is renamed from AGE to YEARS, the shown "2  AGE" no longer equals "2
    // YEARS" and the menu is rebuilt. With the same names in the same order, the lists compare
    // equal and nothing is touched.
    if (shown != SortMenuCaptions(Page->FieldNames())) RebuildSortMenu();
  });
  ConnectAction(item(EditItem, "EditSortDialogAction", tr("Sortieren nach ..."), nullptr),
                &TOrvellaForm::EditSortDialogActionExecute);
  // A title click sorts the view only; this puts the records in its order.
  QAction* byView =
      item(EditItem, "EditSortTableByViewAction", tr("Tabelle nach dieser Ansicht umsortieren"), nullptr);
  ConnectAction(byView, &TOrvellaForm::EditSortTableByViewActionExecute);
  // The action starts disabled, and OwnOrderChanged's bool then switches it on or off directly.
  byView->setEnabled(false);
  connect(Page, &TablePage::OwnOrderChanged, byView, &QAction::setEnabled);
  MainMenuOrvella->addMenu(EditItem);

  QMenu* ViewItem = menu(MainMenuOrvella, "ViewItem", tr("Ansicht"));
  item(ViewItem, "ViewUpdateItem", tr("aktualisieren"), "ViewUpdateAction", 3);
  item(ViewItem, "ViewCodePageItem", tr("Codepage wählen ..."), "ViewCodePageAction");
  // The language submenu is appended to the View menu after its update and code page items.
  BuildLanguageMenu(ViewItem);
  MainMenuOrvella->addMenu(ViewItem);

  QMenu* help = menu(MainMenuOrvella, "HelpMenu", tr("Info"));
  // The same file information is reachable here through its own handler, with Pending::Keep, so an
  // open edit is not settled to show it.
  ConnectAction(item(help, "MenuItem3", tr("Datei-Informationen"), nullptr),
                &TOrvellaForm::MenuItem_FileInfo_Click, Pending::Keep);
  item(help, "About", tr("Über Orvella"), "HelpInfoAction");
  MainMenuOrvella->addMenu(help);

  // The popup's record items call their own handlers rather than triggering the Edit menu's record
  // actions.
  ConnectAction(item(PopupMenuOrvella, "MenuItem1", tr("Datensatz einfügen"), nullptr),
                &TOrvellaForm::MenuItem1Click);
  ConnectAction(item(PopupMenuOrvella, "MenuItem2", tr("Datensatz löschen"), nullptr),
                &TOrvellaForm::MenuItem2Click);
  separator(PopupMenuOrvella, "MenuItem6");
  item(PopupMenuOrvella, "MenuItemAppendField", tr("Feld hinzufügen"), "EditAddFieldAction");
  item(PopupMenuOrvella, "MenuItem7", tr("Feld löschen"), "EditDeleteFieldAction");
  separator(PopupMenuOrvella, "MenuItem8");
  ConnectAction(item(PopupMenuOrvella, "MenuItem_ExportAsText", tr("ExportAsText"), nullptr),
                &TOrvellaForm::MenuItem_ExportAsTextClick, Pending::Keep);
  // This must come last: it appends to the Edit menu found by name and to the popup, after the
  // items above.
  BuildValueCommands();
}

// Creates four actions in ActionList1: set to null, change structure, save binary value and
// replace binary value. All four go after a separator in the Edit menu; the popup gets the same
// actions except the structure command.
void TOrvellaForm::BuildValueCommands() {
  QAction* setNull =
      NewAction(ActionList1, "EditSetNullAction", QCoreApplication::translate("UndoStep", "Auf NULL setzen"),
                &TOrvellaForm::EditSetNullActionExecute);
  // Checked while the current value is null; choosing it again gives the
  // field its blank value back.
  setNull->setCheckable(true);
  QAction* structure = NewAction(ActionList1, "EditStructureAction", tr("Struktur ändern …"),
                                 &TOrvellaForm::EditStructureActionExecute);
  QAction* save = NewAction(ActionList1, "EditSaveBinaryAction", tr("Binärwert speichern …"),
                            &TOrvellaForm::EditSaveBinaryActionExecute);
  QAction* replace = NewAction(ActionList1, "EditReplaceBinaryAction", tr("Binärwert aus Datei ersetzen …"),
                               &TOrvellaForm::EditReplaceBinaryActionExecute);
  QMenu* EditItem = MenuNamed("EditItem");
  EditItem->addSeparator()->setObjectName(QStringLiteral("EditValuesSeparator"));
  // Beside "Auf NULL setzen": the commands on the current value.
  EditItem->addActions({setNull, save, replace, structure});
  PopupMenuOrvella->addSeparator()->setObjectName(QStringLiteral("PopupValuesSeparator"));
  // The same QAction objects sit in both menus, so one setEnabled or setChecked in ShowValueState
  // shows in both places.
  PopupMenuOrvella->addActions({setNull, save, replace});
  // They follow the current value whenever it may have changed: another
  // cell, new or changed data, a menu about to show.
  connect(Page, &TablePage::CurrentValueChanged, this, &TOrvellaForm::ShowValueState);
  connect(EditItem, &QMenu::aboutToShow, this, &TOrvellaForm::ShowValueState);
  connect(PopupMenuOrvella, &QMenu::aboutToShow, this, &TOrvellaForm::ShowValueState);
  // Called once now, so the actions start with the state of whatever value is current when the
  // menus are built.
  ShowValueState();
}

// Reads the page's state of the current value once and copies its four flags onto the actions. Act
// finds the actions by the names given in BuildValueCommands, so those names must match.
void TOrvellaForm::ShowValueState() {
  const TablePage::ValueState value = Page->CurrentValue();
  QAction* setNull = Act("EditSetNullAction");
  setNull->setEnabled(value.Nullable);
  // Null is copied even while Nullable is false; the action is then disabled, whatever its check
  // mark shows.
  setNull->setChecked(value.Null);
  Act("EditSaveBinaryAction")->setEnabled(value.BinaryReadable);
  Act("EditReplaceBinaryAction")->setEnabled(value.BinaryWritable);
}

// The actions belong to the form and are added to it with a window shortcut context, so their keys
// work anywhere in the window without a menu open. They are then placed into the Edit and View
// menus, which BuildMenus must already have built.
void TOrvellaForm::BuildViewCommands() {
  auto make = [this](const char* Name, const QString& Caption, QKeySequence Key, Command Run, Pending Edit) {
    QAction* action = NewAction(this, Name, Caption, Run, Edit);
    // An empty key sequence, as passed for pack or the filter commands, leaves the action without
    // a shortcut.
    if (!Key.isEmpty()) action->setShortcut(Key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
  };
  // Settle actions have an open cell edit settled before they run. Keep actions leave it to the
  // command itself, as the comments below describe for undo and the searches.
  const Pending settle = Pending::Settle;
  const Pending keep = Pending::Keep;
  QMenu* EditItem = MenuNamed("EditItem");
  QMenu* ViewItem = MenuNamed("ViewItem");
  // Undo drops an open edit instead of storing it: it takes back, it adds
  // nothing.
  EditUndoAction = make("EditUndoAction", tr("Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                        &TOrvellaForm::EditUndoActionExecute, keep);
  // Redo settles an open edit first, so the edit is stored before the step is redone.
  EditRedoAction = make("EditRedoAction", tr("Wiederholen"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                        &TOrvellaForm::EditRedoActionExecute, settle);
  QAction* mark =
      make("EditMarkDeletedAction", tr("Als gelöscht markieren"), QKeySequence(Qt::CTRL | Qt::Key_M),
           &TOrvellaForm::EditMarkDeletedActionExecute, settle);
  QAction* unmark = make("EditUnmarkDeletedAction", tr("Löschmarke entfernen"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
                         &TOrvellaForm::EditUnmarkDeletedActionExecute, settle);
  QAction* pack =
      make("EditPackAction", tr("Packen ..."), QKeySequence(), &TOrvellaForm::EditPackActionExecute, settle);
  QAction* find = make("ViewFindAction", tr("Suchen ..."), QKeySequence(Qt::CTRL | Qt::Key_F),
                       &TOrvellaForm::ViewFindActionExecute, keep);
  // Each search settles a pending edit itself.
  QAction* findNext = make("ViewFindNextAction", tr("Weitersuchen"), QKeySequence(Qt::Key_F3), nullptr, keep);
  connect(findNext, &QAction::triggered, this,
          [this, findNext] { Guarded(findNext, [this] { Page->FindNext(false); }); });
  QAction* findPrevious = make("ViewFindPreviousAction", tr("Rückwärts suchen"),
                               QKeySequence(Qt::SHIFT | Qt::Key_F3), nullptr, keep);
  connect(findPrevious, &QAction::triggered, this,
          [this, findPrevious] { Guarded(findPrevious, [this] { Page->FindNext(true); }); });
  QAction* filter = make("ViewFilterAction", tr("Filter ..."), QKeySequence(Qt::CTRL | Qt::Key_L),
                         &TOrvellaForm::ViewFilterActionExecute, keep);
  QAction* clearFilter = make("ViewClearFilterAction", tr("Filter aufheben"), QKeySequence(),
                              &TOrvellaForm::ViewClearFilterActionExecute, settle);
  QAction* hideMarked = make("ViewHideMarkedAction", tr("Gelöschte ausblenden"), QKeySequence(),
                             &TOrvellaForm::ViewHideMarkedActionExecute, settle);
  hideMarked->setCheckable(true);
  // toggled also fires on a programmatic setChecked, so the page follows the check mark however it
  // changes. A click additionally runs ViewHideMarkedActionExecute through the action's Command.
  connect(hideMarked, &QAction::toggled, Page, &TablePage::SetHideMarked);
  // Sorting by a title compares text as the user's language orders it;
  // this keeps the plain order of the character codes instead.
  QAction* codePoints =
      make("ViewSortCodePointsAction", tr("Text nach Zeichencode sortieren"), QKeySequence(), nullptr, keep);
  codePoints->setCheckable(true);
  // This action has no Command, so toggling it only switches the page's order through
  // SetCodePointOrder.
  connect(codePoints, &QAction::toggled, Page, &TablePage::SetCodePointOrder);

  EditItem->addSeparator()->setObjectName(QStringLiteral("EditUndoSeparator"));
  EditItem->addActions({EditUndoAction, EditRedoAction});
  EditItem->addSeparator()->setObjectName(QStringLiteral("EditMarksSeparator"));
  EditItem->addActions({mark, unmark, pack});
  ViewItem->addSeparator()->setObjectName(QStringLiteral("ViewFindSeparator"));
  ViewItem->addActions({find, findNext, findPrevious});
  ViewItem->addSeparator()->setObjectName(QStringLiteral("ViewFilterSeparator"));
  ViewItem->addActions({filter, clearFilter, hideMarked});
  ViewItem->addSeparator()->setObjectName(QStringLiteral("ViewSortSeparator"));
  ViewItem->addAction(codePoints);
  PopupMenuOrvella->addSeparator()->setObjectName(QStringLiteral("PopupMarksSeparator"));
  // The popup offers marking and unmarking only; undo, pack, find and filter stay in the main
  // menus.
  PopupMenuOrvella->addActions({mark, unmark});

  // Clear filter follows FilterChanged's bool. It starts disabled, since no filter is set when the
  // commands are built.
  connect(Page, &TablePage::FilterChanged, clearFilter, &QAction::setEnabled);
  // Gives the undo and redo items their first enabled state and captions from the document's
  // history.
  ShowUndoState();
  clearFilter->setEnabled(false);
}

// Step names are translated in the "UndoStep" context, the same one used for the set-to-null
// caption. For example, a step named "Auf NULL setzen" makes the item read "Rückgängig: " followed
// by that step's translation. An empty history leaves the plain caption and a disabled item.
void TOrvellaForm::ShowUndoState() {
  const UndoHistory& steps = Page->Document().History();
  EditUndoAction->setEnabled(steps.CanUndo());
  EditRedoAction->setEnabled(steps.CanRedo());
  EditUndoAction->setText(
      steps.CanUndo() ? tr("Rückgängig: ") + QCoreApplication::translate("UndoStep", steps.UndoName().c_str())
                      : tr("Rückgängig"));
  EditRedoAction->setText(steps.CanRedo() ? tr("Wiederholen: ") + QCoreApplication::translate(
                                                                      "UndoStep", steps.RedoName().c_str())
                                          : tr("Wiederholen"));
}

// findChild searches all descendants of the menu bar by object name and returns null when none
// matches. The callers use the result directly, so it must only be called for menus that
// BuildMenus has created.
QMenu* TOrvellaForm::MenuNamed(const char* Name) const {
  return MainMenuOrvella->findChild<QMenu*>(QLatin1String(Name));
}

void TOrvellaForm::RebuildSortMenu() {
  // The menu owns its items; clearing it frees them.
  MenuItemSortDB->clear();
  // QMenu::clear has just deleted the old entries, which were parented to the menu; clearing the
  // list drops those pointers so none outlives its action.
  SortMenuItems.clear();
  const QStringList captions = SortMenuCaptions(Page->FieldNames());
  SortMenuItems.reserve(static_cast<std::size_t>(captions.size()));
  for (int k = 1; k <= captions.size(); ++k) {
    auto* entry = new QAction(captions.at(k - 1), MenuItemSortDB);
    // Names run from MenuItemSortField1 upward, matching the numbers in the captions.
    entry->setObjectName(QStringLiteral("MenuItemSortField%1").arg(k));
    // The caption names the field; the number is what the sort takes.
    entry->setData(k);
    ConnectAction(entry, &TOrvellaForm::EditSortByFieldNumExecute);
    SortMenuItems.push_back(entry);
    MenuItemSortDB->addAction(entry);
  }
}

// Inserts three CSV actions into the File menu ahead of the file information item, followed by a
// separator. It needs BuildMenus to have built the File menu and its FileInfoItem.
void TOrvellaForm::BuildCsvCommands() {
  QAction* exportCsv = NewAction(this, "FileExportCsvAction", tr("Als CSV exportieren ..."),
                                 &TOrvellaForm::FileExportCsvActionExecute);
  QAction* importCsv = NewAction(this, "FileImportCsvAction", tr("CSV importieren ..."),
                                 &TOrvellaForm::FileImportCsvActionExecute);
  QAction* importInto =
      NewAction(this, "FileImportCsvIntoTableAction", QStringLiteral("In die geöffnete Tabelle importieren"),
                &TOrvellaForm::FileImportCsvIntoTableActionExecute);
  // Beside the save commands, before the file information.
  QMenu* FileMenu = MenuNamed("FileMenu");
  // The item was created by QMenu::addAction, which parents it to the menu, so findChild on the
  // menu finds it by name.
  QAction* FileInfoItem = FileMenu->findChild<QAction*>(QStringLiteral("FileInfoItem"));
  FileMenu->insertAction(FileInfoItem, exportCsv);
  FileMenu->insertAction(FileInfoItem, importCsv);
  FileMenu->insertAction(FileInfoItem, importInto);
  // Every insert goes just before FileInfoItem, so the File menu reads: export, import, import
  // into the open table, separator, then file information.
  FileMenu->insertSeparator(FileInfoItem)->setObjectName(QStringLiteral("FileCsvSeparator"));
}

void TOrvellaForm::BuildLanguageMenu(QMenu* ViewMenu) {
  QMenu* languages = ViewMenu->addMenu(tr("Sprache"));
  languages->setObjectName(QStringLiteral("ViewLanguageMenu"));
  languages->menuAction()->setObjectName(QStringLiteral("ViewLanguageMenu"));
  // The group is exclusive by default, so checking one language unchecks the others.
  auto* group = new QActionGroup(languages);
  const Languages::Choice stored = Languages::StoredChoice();
  // The languages' own names stand as they are in every translation.
  const struct {
    const char* Name;
    QString Caption;
    Languages::Choice Choice;
  } choices[] = {{"ViewLanguageSystem", tr("Systemsprache"), Languages::Choice::System},
                 {"ViewLanguageGerman", QStringLiteral("Deutsch"), Languages::Choice::German},
                 {"ViewLanguageEnglish", QStringLiteral("English"), Languages::Choice::English}};
  for (const auto& choice : choices) {
    QAction* action = languages->addAction(choice.Caption);
    action->setObjectName(QLatin1String(choice.Name));
    action->setCheckable(true);
    // The stored choice starts checked, so the menu shows what was chosen at an earlier run.
    action->setChecked(choice.Choice == stored);
    group->addAction(action);
    const Languages::Choice chosen = choice.Choice;
    connect(action, &QAction::triggered, this, [this, chosen] {
      // Choosing the language already stored does nothing, not even storing it again.
      if (chosen == Languages::StoredChoice()) return;
      Languages::StoreChoice(chosen);
      // Every text of the window is set once as it is built; the new
      // language shows from the next start rather than half of it now.
      if (Languages::TextLanguage(chosen, QLocale::system()) != Languages::Installed())
        Prompts.ShowMessage(tr("Die gewählte Sprache gilt ab dem nächsten Start von Orvella."));
    });
  }
}
