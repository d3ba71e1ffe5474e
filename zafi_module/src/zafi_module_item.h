#pragma once
/// \file
/// The module as an item of a host's own Qt Quick scene.
///
/// This header is part of the installed SDK: it includes only other installed headers.
#include <QQuickItem>
#include <memory>

#include <zafi/usage_data.h>
#include <zafi/zafi_export.h>
#include <zafi/zafi_module.h>

namespace zafi {

/// The module as a Qt Quick item, for a host that has a scene of its own (its own QQuickWindow
/// and QQmlEngine): the item shows the module's pages filling its own size and takes the keyboard
/// when it has the focus. It speaks with the host over the channel as ZafiModule does: the keys
/// with "getResult", the report with "receiveResult", then closeRequested() and
/// SystemUi::closeView(). The module's QML runs in an engine of the item's own, so nothing of the
/// host's engine (imports, image providers, language) changes.
///
/// From C++:
/// \code
/// auto* item = new zafi::ZafiModuleItem(window->contentItem());
/// item->setSize(window->contentItem()->size());
/// item->open(zafi::ZafiModule::Platform{channel.moduleEnd(), ui});
/// item->forceActiveFocus();
/// \endcode
///
/// From QML, after zafi::ZafiModuleItem::registerQmlType():
/// \code
/// import Zafi.Host
/// ZafiModuleItem { objectName: "zafiModule"; anchors.fill: parent; focus: true }
/// \endcode
/// and the host opens it from C++ (`findChild<zafi::ZafiModuleItem*>("zafiModule")->open(...)`).
class ZAFI_EXPORT ZafiModuleItem : public QQuickItem {
    Q_OBJECT
    /// Whether open() has started the module in this item.
    Q_PROPERTY(bool opened READ isOpen NOTIFY openedChanged)
public:
    /// An empty item: the module starts with open(). Needs a QGuiApplication.
    explicit ZafiModuleItem(QQuickItem* parent = nullptr);
    /// Closes the module: nothing is sent to the host. Safe from closeRequested() and from the
    /// close callback (SystemUi::closeView()).
    ~ZafiModuleItem() override;

    /// Starts the module in this item: registers the host's handler on the channel and shows the
    /// root view; nothing is sent to the host. Once per item (a second call is ignored with a
    /// warning).
    void open(ZafiModule::Platform platform);
    /// Whether open() has started the module.
    bool isOpen() const;

    /// Registers this class with QML as `ZafiModuleItem` in the module `Zafi.Host`, version
    /// ZAFI_VERSION_MAJOR.0, for every engine of the process.
    static void registerQmlType();

signals:
    /// The user left the module: `usage` is the report the host has been handed with
    /// "receiveResult" (or whose hand-over failed). Emitted from the event loop, just before
    /// SystemUi::closeView(); a slot may destroy the item.
    void closeRequested(const zafi::UsageData& usage);
    /// open() has started the module.
    void openedChanged();

protected:
    /// Keeps the module's root view the size of the item.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zafi
