/*
 * Converts strings to and from a counted little-endian form, the reader checking the buffer's
 * bounds before it changes its arguments.
 */
#include "MyUtils.VCL.Stream.h"

#include <QtEndian>

namespace TKtMyUtilsVCL {

void MemoryStream_WriteString(QByteArray *Stream, const QString &S) {
    if (!Stream) return;
    char count[4];
    qToLittleEndian<qint32>(qint32(S.size()), count);
    Stream->append(count, 4);
    for (QChar c : S) {
        char unit[2];
        qToLittleEndian<quint16>(c.unicode(), unit);
        Stream->append(unit, 2);
    }
}

bool MemoryStream_ReadString(const char *&P, const char *End, QString &S) {
    if (!P || !End || End - P < 4) return false;
    const qint32 count = qFromLittleEndian<qint32>(P);
    // Halving the remaining bytes avoids the overflow that doubling a huge count could cause; 9
    // bytes left hold at most (9 - 4) / 2 = 2 units.
    if (count < 0 || (End - P - 4) / 2 < count) return false;
    QString s(count, Qt::Uninitialized);
    const char *q = P + 4;
    for (qint32 i = 0; i < count; ++i, q += 2)
        s[i] = QChar(qFromLittleEndian<quint16>(q));
    S = s;
    P = q;
    return true;
}

} // namespace TKtMyUtilsVCL
