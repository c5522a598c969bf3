// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the Qt platform plug-in that the command line or QT_QPA_PLATFORM
// names is installed, checked before Qt would abort for want of it.
#pragma once

#include <QString>
#include <QStringList>

namespace vcl::qt {

// The platform names that the installed plug-ins offer, from the places Qt
// looks in: `plugin_path` (-platformpluginpath) or QT_QPA_PLATFORM_PLUGIN_PATH,
// QT_PLUGIN_PATH, Qt's own plug-in folder and the program's folder.
QStringList AvailablePlatforms(const QString& plugin_path);

// The platform that `requested` names but no plug-in offers, else empty.
// `requested` is Qt's form: "name:option=value", or for QT_QPA_PLATFORM a
// list of them separated by ';' of which Qt takes the first that loads.
QString MissingPlatform(const QString& requested, const QStringList& available);

}  // namespace vcl::qt
