// Windows: dialogs (content on a grid above OK and Cancel, Apply between them with
// VUNDlgWndApplyButton), the options dialog (its pages as tabs under the search field, its
// other widgets left of OK and Cancel), notify dialogs (a message with OK) and file dialogs
// (a real file chooser).
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFile.h"
#include "VUNDlgNotify.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNQtMirror.h"
#include "VUNQtOptionsSearch.h"
#include "VUNQtWidgets.h"
#include "VUNSettingRepository.h"

namespace {

// The value of a setting as text, to tell a change.
std::string ValueText(VUNSettingRepository& repository, const VUNSettingDescription& d) {
  // Serves only to be compared with an earlier result for the same setting, so any stable spelling
  // will do. Texts each end in a newline, so {"a", "b"} gives "a\nb\n" and differs from the single
  // text "ab".
  std::string text;
  if (d.type == VUNSettingType::Text) {
    std::vector<std::string> texts;
    repository.ReadTexts(d.name.c_str(), texts);
    for (const std::string& t : texts) text += t + '\n';
    return text;
  }
  // 17 significant digits tell any two different finite doubles apart, so even the smallest edit
  // shows. The longest such number takes 24 characters, which with the space and the terminator
  // fits in 40.
  char buffer[40];
  for (double v : d.value) {
    std::snprintf(buffer, sizeof buffer, "%.17g ", v);
    text += buffer;
  }
  return text;
}

// The values of every setting of the repositories the dialog's widgets name.
std::map<std::string, std::string> SettingValues(const VUNDialog* dialog) {
  // A set, because many widgets can name the same repository and each needs to be read only once.
  std::set<std::string> repositories;
  // A std::function rather than a plain lambda, since it calls itself to descend through the
  // children.
  std::function<void(const VUNDialog*)> visit = [&](const VUNDialog* w) {
    for (const VUNOptionsDialog::Setting& setting : VUNOptionsDialog::SettingsOf(w))
      repositories.insert(setting.repository);
    for (const VUNDialog* child : w->GetChildren()) visit(child);
  };
  visit(dialog);
  std::map<std::string, std::string> values;
  for (const std::string& name : repositories) {
    // A name that gives no repository is skipped and adds no entries; the map then holds only what
    // could be read.
    VUNSettingRepository* repository = VUNSettingRepository::GetRepository(name.c_str(), 0, 0);
    if (!repository) continue;
    for (const VUNSettingDescription& d : repository->Describe())
      values[name + "/" + d.name] = ValueText(*repository, d);
  }
  return values;
}

// Looks up a text of the options dialog in the message catalog, passing the English wording along
// as the fallback.
QString DialogText(const char* key, const char* fallback) {
  return VUNQtText(VUNMsgCatalog::BuildMessage("VUNOptionsDialog", key, nullptr, 0, fallback));
}

// Asks whether the changes made in the window go; `discard` runs when the user says so. The
// question is modal over the window but does not block: the window's events go on.
void AskToDiscard(QWidget* window, const std::function<void()>& discard) {
  // The question is found by the object name set below, so a second close or Escape while it is
  // open does not stack another one. Both places must use the same name.
  if (window->findChild<QMessageBox*>("DiscardChanges")) return;  // asked already
  auto* question = new QMessageBox(
      QMessageBox::Question, DialogText("DiscardChanges.Title", "Discard the changes?"),
      DialogText("DiscardChanges.Text", "The options were changed. Close the dialog and lose the changes?"),
      QMessageBox::Discard | QMessageBox::Cancel, window);
  question->setObjectName("DiscardChanges");
  question->button(QMessageBox::Discard)->setText(DialogText("Discard.Title", "Discard"));
  question->button(QMessageBox::Cancel)->setText(DialogText("Cancel.Title", "Cancel"));
  question->setDefaultButton(QMessageBox::Cancel);
  // Deletes the question once it is answered. Without this it would stay a child of the window,
  // and the check at the top would suppress every later question.
  question->setAttribute(Qt::WA_DeleteOnClose);
  question->setWindowModality(Qt::WindowModal);
  // The lambda holds its own copy of `discard`, because the answer comes after this function has
  // returned. With `window` as the context object, the connection ends when the window is
  // destroyed. Any answer but Discard, Escape included, leaves the window as it is.
  QObject::connect(question, &QMessageBox::finished, window, [question, discard](int) {
    if (question->standardButton(question->clickedButton()) == QMessageBox::Discard) discard();
  });
  question->open();
}

// Shared by the ApplyText of all three mirrors below.
void ShowWindowTitle(VUNQtMirrorNode* n) {
  n->control->setWindowTitle(VUNQtText(n->widget->GetDisplayedTitle()));
}

// Holds no state of its own: everything about a dialog lives in its node and root, so one const
// object serves all dialogs. Create must run before ConnectInput, which reads the window, the
// buttons and, for the options dialog, the tabs made there.
class DialogMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    if (n->IsOptionsRoot())
      CreateOptionsWindow(n);
    else
      CreateDialogWindow(n, qtParent);
  }
  void ApplyText(VUNQtMirrorNode* n) const override { ShowWindowTitle(n); }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* d = static_cast<VUNDlgDialog*>(w);
    // The cast holds because both creation paths store the result of NewWindow in `outer`.
    auto* window = static_cast<VUNQtWindow*>(n->outer.data());
    // OK first and Cancel last, Apply between them when the dialog offers it.
    tree->Connect(n, n->windowButtons.front().data(), &QPushButton::clicked,
                  [tree, w, d] { tree->Input(w, [d] { d->UserPressOK(); }); });
    tree->Connect(n, n->windowButtons.back().data(), &QPushButton::clicked,
                  [tree, w, d] { tree->Input(w, [d] { d->UserPressCancel(); }); });
    // Three buttons means that Apply was added, which puts it at index 1; with two, index 1 is
    // Cancel and is already connected above.
    if (n->windowButtons.size() == 3)
      tree->Connect(n, n->windowButtons[1].data(), &QPushButton::clicked,
                    [tree, w, d] { tree->Input(w, [d] { d->UserPressApply(); }); });
    // The title-bar close and Escape reach the toolkit as different inputs: close as
    // UserPressClose, Escape as UserPressCancel, like the Cancel button.
    window->onClose = [tree, w, d] { tree->Input(w, [d] { d->UserPressClose(); }); };
    window->onEscape = [tree, w, d] { tree->Input(w, [d] { d->UserPressCancel(); }); };
    if (n->IsOptionsRoot()) {
      VUNQtMirrorRoot* root = n->root;
      // Closing a window a user changed things in asks first; Cancel is the user's own word.
      if (root->onScreen) {
        // The snapshot that later closes are compared with, taken when the input is connected. The
        // comparison is by value: a setting moved from 1 to 2 and back to 1 counts as unchanged,
        // and no question appears.
        root->openValues = SettingValues(w);
        QPointer<VUNQtWindow> guard = window;
        window->mayClose = [root, w, guard](const std::function<void()>& close) {
          // The order matters: the widgets are walked only after the window and the options are
          // known to be alive. Returning true lets the hook run at once.
          if (!guard || root->optionsLife.expired() || SettingValues(w) == root->openValues) return true;
          // `close` is copied into the answer's lambda, and the window is checked again there,
          // since it may have gone while the question was open.
          AskToDiscard(guard, [guard, close] {
            if (guard) close();
          });
          return false;
        };
      }
      // QTabWidget emits this for tab changes made by code as well as by the user. Whether the
      // options still live is checked when the input runs, not when the signal arrives.
      tree->Connect(n, root->tabs.data(), &QTabWidget::currentChanged, [tree, w, root](int index) {
        tree->Input(w, [root, index] {
          if (!root->optionsLife.expired()) root->options->SetCurrentTab(index);
        });
      });
    }
  }

 private:
  static void CreateDialogWindow(VUNQtMirrorNode* n, QWidget* qtParent) {
    VUNQtWindow* window = VUNQtMirrorTree::NewWindow(n->root, qtParent);
    n->outer = n->control = window;
    // Only a node without a parent provides the window of the root; a nested dialog leaves it
    // alone.
    if (!n->parent) n->root->window = window;
    auto* body = new QVBoxLayout(window);
    auto* content = new QWidget(window);
    n->grid = VUNQtMirrorTree::NewGrid(content, false);
    n->host = content;
    body->addWidget(content);
    // Takes up the spare height, so the content stays at the top and the buttons at the bottom
    // when the window grows.
    body->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    body->addLayout(row);
    VUNQtMirrorTree::AddWindowButton(n, row, "OK");
    // ConnectInput finds the buttons by position, so Apply has to be added between OK and Cancel.
    if (n->widget->GetStyle() & VUNDlgWndApplyButton) VUNQtMirrorTree::AddWindowButton(n, row, "Apply");
    VUNQtMirrorTree::AddWindowButton(n, row, "Cancel");
  }

  // Unlike a plain dialog, this window takes no Qt parent, and the window itself is the host, with
  // no content grid made here.
  static void CreateOptionsWindow(VUNQtMirrorNode* n) {
    VUNQtMirrorRoot* root = n->root;
    VUNQtWindow* window = VUNQtMirrorTree::NewWindow(root, nullptr);
    n->outer = n->control = n->host = window;
    root->window = window;
    auto* body = new QVBoxLayout(window);
    // Made before the search, which is handed the tabs when it is constructed.
    root->tabs = new QTabWidget(window);
    // The search field above the tabs; it finds the widgets it marks through the tree.
    VUNQtMirrorTree* tree = root->tree;
    root->search = new VUNQtOptionsSearch(
        *root->options, root->tabs, [tree](const VUNDialog* widget) { return tree->OuterOf(widget); },
        window);
    body->addWidget(root->search->Bar());
    body->addWidget(root->tabs, 1);
    // Kept in the root, not just in a local, so the row can still be reached after creation. Its
    // stretch pushes OK and Cancel to the right.
    root->buttonRow = new QHBoxLayout;
    root->buttonRow->addStretch(1);
    body->addLayout(root->buttonRow);
    VUNQtMirrorTree::AddWindowButton(n, root->buttonRow, "OK");
    VUNQtMirrorTree::AddWindowButton(n, root->buttonRow, "Cancel");
  }
};

// A non-modal message window with a warning icon and OK.
class NotifyMirror : public VUNQtMirror {
 public:
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    VUNQtWindow* window = VUNQtMirrorTree::NewWindow(n->root, qtParent);
    n->outer = n->control = n->host = window;
    if (!n->parent) n->root->window = window;
    auto* body = new QVBoxLayout(window);
    auto* message = new QHBoxLayout;
    auto* icon = new QLabel(window);
    icon->setPixmap(window->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    // Kept in the node because the message itself is filled in later, by ApplyText.
    n->label = new QLabel(window);
    n->label->setWordWrap(true);
    // A word-wrapped label can shrink to a narrow column; the minimum keeps short messages
    // readable.
    n->label->setMinimumWidth(240);
    message->addWidget(icon);
    message->addWidget(n->label, 1);
    body->addLayout(message);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    body->addLayout(row);
    VUNQtMirrorTree::AddWindowButton(n, row, "OK");
  }
  void ApplyText(VUNQtMirrorNode* n) const override {
    ShowWindowTitle(n);
    n->label->setText(VUNQtText(static_cast<VUNDlgNotify*>(n->widget)->GetText()));
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* notify = static_cast<VUNDlgNotify*>(w);
    auto* window = static_cast<VUNQtWindow*>(n->outer.data());
    // Lets `press` see whether the window still exists, since the hooks and the button can each
    // call it.
    QPointer<QWidget> guard = window;
    // OK closes the box, whatever the callbacks do with the toolkit's one.
    auto press = [tree, w, notify, guard] {
      // Hidden before the input is played, so the box is gone from the screen even if the
      // callbacks leave the toolkit's dialog open.
      if (guard) guard->hide();
      tree->Input(w, [notify] { notify->UserPressOK(); });
    };
    tree->Connect(n, n->windowButtons[0].data(), &QPushButton::clicked, press);
    // A notification has a single answer, so closing the window and Escape both count as OK.
    window->onClose = press;
    window->onEscape = press;
  }
};

// The toolkit's dialog gets the user's choice or cancel.
class FileMirror : public VUNQtMirror {
 public:
  // Uses QFileDialog's own buttons, so no window buttons are added to the node. It accepts one
  // existing file and, being application modal, blocks input to the other windows while it is
  // shown.
  void Create(VUNQtMirrorNode* n, QWidget* qtParent) const override {
    auto* chooser = new QFileDialog(qtParent);
    chooser->setFileMode(QFileDialog::ExistingFile);
    chooser->setAcceptMode(QFileDialog::AcceptOpen);
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->setWindowModality(Qt::ApplicationModal);
    n->outer = n->control = chooser;
  }
  void ApplyText(VUNQtMirrorNode* n) const override { ShowWindowTitle(n); }
  void ApplyRange(VUNQtMirrorNode* n) const override {
    // "VR Configuration (*.xml)": the filters as Qt writes them.
    QStringList filters;
    // Qt separates the patterns of a filter with spaces, the toolkit with semicolons: description
    // "Data" with pattern "*.xml;*.txt" becomes "Data (*.xml *.txt)".
    for (const VUNDlgFile::Filter& f : static_cast<const VUNDlgFile*>(n->widget)->GetFilters())
      filters << VUNQtText(f.description) + " (" + VUNQtText(f.pattern).replace(';', ' ') + ")";
    // Replaces the whole filter list, so applying the range again does not pile up duplicates.
    static_cast<QFileDialog*>(n->control.data())->setNameFilters(filters);
  }
  void ConnectInput(VUNQtMirrorNode* n) const override {
    VUNQtMirrorTree* tree = n->root->tree;
    VUNDialog* w = n->widget;
    auto* file = static_cast<VUNDlgFile*>(w);
    auto* chooser = static_cast<QFileDialog*>(n->control.data());
    tree->Connect(n, chooser, &QFileDialog::fileSelected, [tree, w, file](const QString& path) {
      // Copied into a string that the input lambda owns, so it does not depend on the signal's
      // argument.
      const std::string chosen = path.toStdString();
      tree->Input(w, [file, chosen] { file->UserChoose(chosen); });
    });
    // QFileDialog emits rejected for its Cancel button, Escape and the title-bar close alike, so
    // all of them end as UserPressCancel.
    tree->Connect(n, chooser, &QFileDialog::rejected,
                  [tree, w, file] { tree->Input(w, [file] { file->UserPressCancel(); }); });
  }
};

}  // namespace

// The mirror is built on the first call and shared by every caller from then on; the two functions
// below work the same way.
const VUNQtMirror& VUNQtDialogMirror() {
  static const DialogMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtNotifyMirror() {
  static const NotifyMirror mirror;
  return mirror;
}

const VUNQtMirror& VUNQtFileMirror() {
  static const FileMirror mirror;
  return mirror;
}
