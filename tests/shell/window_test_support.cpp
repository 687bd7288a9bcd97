// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_test_support.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace telvaro;

ModalScript::ModalScript() {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

ModalScript::~ModalScript() { m_timer.stop(); }

ModalScript& ModalScript::Then(const char* className, Action action) {
    m_steps.push_back({className, std::move(action)});
    return *this;
}

std::vector<std::string> ModalScript::Missed() const {
    std::vector<std::string> out = m_failures;
    for (const Step& s : m_steps) out.push_back("never shown: " + s.className);
    return out;
}

void ModalScript::Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (m_steps.empty()) {
        // A window nobody answers would hang the test until its time-out: after twenty
        // seconds it is noted as a failure and closed.
        m_waited = w && w->isVisible() ? m_waited + 1 : 0;
        if (m_waited > 2000) {
            auto* box = qobject_cast<QMessageBox*>(w);
            m_failures.push_back(std::string("a window nobody answered: ") +
                                 w->metaObject()->className() +
                                 (box ? " \"" + box->text().toStdString() + "\"" : std::string()));
            std::fprintf(stderr, "%s\n", m_failures.back().c_str());
            m_waited = 0;
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        }
        return;
    }
    if (!w || !w->isVisible() || !w->inherits(m_steps.front().className.c_str())) {
        // Give up after five seconds so that a missing window fails the test instead
        // of hanging it.
        if (++m_waited > 500) {
            m_failures.push_back(
                "timed out waiting for " + m_steps.front().className +
                (w ? std::string(" (saw ") + w->metaObject()->className() + ")" : std::string()));
            m_steps.clear();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        }
        return;
    }
    m_waited = 0;
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // The step may open a nested modal loop; this timer keeps running inside it.
    m_timer.stop();
    QTimer::singleShot(0, &m_timer, [this] { m_timer.start(); });
    step.action(w);
}

QString ButtonText(QMessageBox* box, QMessageBox::StandardButton b) {
    QAbstractButton* button = box->button(b);
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

void Press(QWidget* w, QMessageBox::StandardButton b) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box && box->button(b)) box->button(b)->click();
}

void Type(QWidget* dialog, const char* name, const QString& text) {
    auto* edit = Child<QLineEdit>(dialog, name);
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar ch : text) {
        // Typed as a key with its text, so Turkish letters go in as they do on a
        // Turkish keyboard.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void ChooseFile(QWidget* w, const std::string& path) {
    auto* d = qobject_cast<QFileDialog*>(w);
    if (!d) return;
    const QString p = QString::fromStdString(path);
    d->selectFile(p);
    // The dialog reads its folder in the background and may still move its selection;
    // what counts is the name in its name box when it is confirmed, as when typed.
    for (auto* view : d->findChildren<QAbstractItemView*>()) view->clearSelection();
    if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(p);
    static_cast<QDialog*>(d)->accept();
}

void ClickId(QWidget* dialog, int id) {
    if (auto* b = Child<QPushButton>(dialog, id == 1 ? "ctl1" : "ctl2")) b->click();
}

AppFixture::AppFixture() {
    app.Gate().SetExitFunction([this](int status) { exitCalls.push_back(status); });
    const QDate today = QDate::currentDate();
    doc().SetClock([today] { return YearMonth{today.year(), today.month()}; });
}

AppFixture::~AppFixture() {
    // Leave nothing modal behind for the next test.
    while (QWidget* w = QApplication::activeModalWidget()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d) break;
        d->reject();
    }
    // Nor unsaved changes kept for it to be offered at its start.
    app.Keeper().Freeze();
    QDir(app.Journal().Folder()).removeRecursively();
}

QString AppFixture::Figure(int id) const {
    auto* e = app.MainFrame()->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(id));
    return e ? e->text() : QStringLiteral("<none>");
}

std::string MakeBook(const TempDir& dir, const std::string& name, const std::string& password,
                     const std::vector<std::int32_t>& initial,
                     const std::vector<std::vector<std::int32_t>>& bodies) {
    const std::string path = dir.File(name);
    WriteFile(path, BookBytes(ShortString(password), initial, bodies));
    return path;
}

ModalScript::Action TypePassword(const QString& password) {
    return [password](QWidget* dlg) {
        Type(dlg, "ctl1000", password);
        ClickId(dlg, 1);
    };
}

ModalScript::Action NoteMessageAndOk(QString& text, QString& caption) {
    return [&text, &caption](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        text = box->text();
        caption = box->windowTitle();
        Press(box, QMessageBox::Ok);
    };
}
