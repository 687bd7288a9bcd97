// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for a file manager in the real-window tests: a small window that, when the
// mouse button goes down on it, drags the files named on its command line (as
// text/uri-list, over the X server's drag-and-drop protocol). It ends with status 0 when
// the drop was taken and 1 when it was not.
//   drag_source FILE...
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {
        setWindowTitle(QStringLiteral("drag-source"));
        setFixedSize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("%s\n", action == Qt::CopyAction ? "taken" : "not taken");
        std::fflush(stdout);
        // The drop's receiver fetches the data after the drop, from this program: it
        // stays a while, as a file manager would.
        const int status = action == Qt::CopyAction ? 0 : 1;
        QTimer::singleShot(2000, [status] { QCoreApplication::exit(status); });
    }

private:
    QList<QUrl> m_urls;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        urls << QUrl::fromLocalFile(QFileInfo(arg).absoluteFilePath());
    }
    DragSource source(urls);
    // Away from the top-left corner, where the program's window opens.
    source.move(760, 560);
    source.show();
    return app.exec();
}
