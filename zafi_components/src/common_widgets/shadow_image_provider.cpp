#include "zafi_components/src/common_widgets/shadow_image_provider.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zafi {

namespace {

constexpr int kMaxSide = 4096;
constexpr double kMaxBlur = 100;
constexpr double kMaxSpread = 100;

double sigmaOf(double blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

std::optional<double> number(const QUrlQuery& query, const char* name, double fallback, double max)
{
    const QString text = query.queryItemValue(QString::fromLatin1(name));
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0 || v > max)
        return std::nullopt;
    return v;
}

// One line of a normalised 1-D Gaussian: out[i] = sum over k of in[i + k] * kernel[k], taps
// beyond the ends left out. `stride` steps along the line in both buffers.
void blurLine(const float* in, float* out, int len, qsizetype stride, const std::vector<float>& kernel)
{
    const int r = int(kernel.size() / 2);
    for (int i = 0; i < len; ++i) {
        float sum = 0;
        const int from = std::max(-r, -i), to = std::min(r, len - 1 - i);
        for (int k = from; k <= to; ++k)
            sum += in[(i + k) * stride] * kernel[size_t(k + r)];
        out[i * stride] = sum;
    }
}

// The Gaussian over a silhouette, separably: rows, then columns. A rounded rectangle has few
// distinct rows (the straight middle and the empty margins repeat one row) and, after the first
// pass, few distinct columns; a line equal to the one before gets that line's result, so the
// work grows with the corners and the blur, not with the box. Each pixel sums the same products
// in the same order as a plain pass would.
std::vector<float> gaussianBlur(const std::vector<float>& alpha, int w, int h, double sigma)
{
    const int r = int(std::ceil(3 * sigma));
    std::vector<float> kernel(size_t(2 * r + 1));
    double sum = 0;
    for (int k = -r; k <= r; ++k)
        sum += kernel[size_t(k + r)] = float(std::exp(-(k * k) / (2 * sigma * sigma)));
    for (float& k : kernel)
        k = float(k / sum);

    std::vector<float> rows(alpha.size());
    for (int y = 0; y < h; ++y) {
        const float* in = alpha.data() + qsizetype(y) * w;
        float* out = rows.data() + qsizetype(y) * w;
        if (y > 0 && std::equal(in, in + w, in - w))
            std::copy(out - w, out, out);
        else
            blurLine(in, out, w, 1, kernel);
    }
    std::vector<float> result(alpha.size());
    const auto sameColumn = [&](int x) {
        for (int y = 0; y < h; ++y) {
            if (rows[qsizetype(y) * w + x] != rows[qsizetype(y) * w + x - 1])
                return false;
        }
        return true;
    };
    for (int x = 0; x < w; ++x) {
        if (x > 0 && sameColumn(x)) {
            for (int y = 0; y < h; ++y)
                result[qsizetype(y) * w + x] = result[qsizetype(y) * w + x - 1];
        } else {
            blurLine(rows.data() + x, result.data() + x, h, w, kernel);
        }
    }
    return result;
}

} // namespace

std::optional<ShadowSpec> ShadowSpec::fromId(const QString& id)
{
    const qsizetype q = id.indexOf(QLatin1Char('?'));
    const QString sizeText = q < 0 ? id : id.left(q);
    const QStringList wh = sizeText.split(QLatin1Char('x'));
    if (wh.size() != 2)
        return std::nullopt;
    bool okW = false, okH = false;
    const int w = wh[0].toInt(&okW), h = wh[1].toInt(&okH);
    if (!okW || !okH || w < 0 || h < 0 || w > kMaxSide || h > kMaxSide)
        return std::nullopt;
    const QUrlQuery query(q < 0 ? QString() : id.mid(q + 1));
    ShadowSpec spec;
    spec.size = QSize(w, h);
    const auto radius = number(query, "radius", 0, kMaxSide);
    const auto blur = number(query, "blur", 0, kMaxBlur);
    const auto spread = number(query, "spread", 0, kMaxSpread);
    if (!radius || !blur || !spread)
        return std::nullopt;
    spec.radius = *radius;
    spec.blur = *blur;
    spec.spread = *spread;
    const QString color = query.queryItemValue(QStringLiteral("color"));
    if (!color.isEmpty()) {
        const QColor c(color.startsWith(QLatin1Char('#')) ? color : QLatin1Char('#') + color);
        if (!c.isValid())
            return std::nullopt;
        spec.color = c;
    }
    return spec;
}

QString ShadowSpec::key() const
{
    return QStringLiteral("%1x%2|%3|%4|%5|%6")
        .arg(size.width())
        .arg(size.height())
        .arg(radius)
        .arg(blur)
        .arg(spread)
        .arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

int ShadowSpec::margin() const
{
    return int(std::ceil(3 * sigmaOf(blur))) + int(std::ceil(spread));
}

QImage shadowSilhouette(const ShadowSpec& spec)
{
    const int m = spec.margin();
    const int w = spec.size.width() + 2 * m;
    const int h = spec.size.height() + 2 * m;
    if (w <= 0 || h <= 0)
        return {};
    // Painted premultiplied, then its alpha taken: the raster engine splits antialiased fills into
    // Alpha8 (and other non-premultiplied) images across Qt's global thread pool and waits for
    // them, which starts pooled threads that then idle for 30 s; premultiplied ARGB is filled on
    // this thread, with the same coverage to the bit.
    QImage painted(w, h, QImage::Format_ARGB32_Premultiplied);
    painted.fill(0);
    {
        QPainter p(&painted);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QRectF shape =
            QRectF(m, m, spec.size.width(), spec.size.height()).adjusted(-spec.spread, -spec.spread, spec.spread, spec.spread);
        const double r = std::min(spec.radius + (spec.radius > 0 ? spec.spread : 0), std::min(shape.width(), shape.height()) / 2);
        p.drawRoundedRect(shape, r, r);
    }
    QImage mask(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        uchar* to = mask.scanLine(y);
        for (int x = 0; x < w; ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
    return mask;
}

QImage renderShadow(const ShadowSpec& spec)
{
    const QImage mask = shadowSilhouette(spec);
    if (mask.isNull())
        return {};
    const int w = mask.width(), h = mask.height();

    std::vector<float> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = row[x] / 255.f;
    }
    const double sigma = sigmaOf(spec.blur);
    if (sigma > 0)
        alpha = gaussianBlur(alpha, w, h, sigma);

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const double a = spec.color.alphaF();
    const int red = spec.color.red(), green = spec.color.green(), blue = spec.color.blue();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const float* in = alpha.data() + size_t(y) * w;
        // A rounded box has few distinct rows: a row equal to the one above gets its pixels.
        if (y > 0 && std::equal(in, in + w, in - w)) {
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)), w, row);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const double k = std::clamp(double(in[x]), 0.0, 1.0) * a;
            row[x] = qPremultiply(qRgba(red, green, blue, int(std::lround(k * 255))));
        }
    }
    return image;
}

ShadowImageProvider::ShadowImageProvider(qsizetype cacheBytes) : QQuickImageProvider(QQuickImageProvider::Image)
{
    _cache.setMaxCost(cacheBytes);
}

QImage ShadowImageProvider::shadow(const ShadowSpec& spec)
{
    const QString key = spec.key();
    QMutexLocker lock(&_mutex);
    if (const QImage* hit = _cache.object(key))
        return *hit;
    QImage image = renderShadow(spec);
    ++_renders;
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
    if (cost <= _cache.maxCost())
        _cache.insert(key, new QImage(image), cost);
    return image;
}

int ShadowImageProvider::renderCount() const
{
    QMutexLocker lock(&_mutex);
    return _renders;
}

QImage ShadowImageProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
    const std::optional<ShadowSpec> spec = ShadowSpec::fromId(id);
    QImage image = spec ? shadow(*spec) : QImage();
    if (size)
        *size = image.size();
    return image;
}

} // namespace zafi
