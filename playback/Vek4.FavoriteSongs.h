#pragma once
// The play window's favourite songs: full paths of score documents kept in "FavortieSongs.txt" beside the
// program, a UTF-16 text with byte-order mark and CR LF line ends. Without the file the list is a set of
// demo songs; paths that no longer name an existing score document, and repeats of an earlier path
// (ignoring the case of ASCII letters), drop out before every save.

#include <QString>
#include <QStringList>

QString FavoriteSongs_FileName();
// The demo songs of the default list that the demo table names; the clean-up drops those not installed.
QStringList FavoriteSongs_DefaultList();
// The file's lines; the default list without the file; empty when the file is not UTF-16 with a
// byte-order mark (it is left as it is until the list is saved).
QStringList FavoriteSongs_Load();
void FavoriteSongs_CleanUp(QStringList &AList);
// Cleans the list up and writes it; False when the file cannot be written.
bool FavoriteSongs_Save(QStringList &AList);
