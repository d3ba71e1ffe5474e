#include "zafi_components/src/common_widgets/shadow_image_provider.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>
#include <algorithm>
#include <array>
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

// The normalised 1-D Gaussian of this sigma, 2 * ceil(3 sigma) + 1 taps; one tap of 1 without blur.
std::vector<float> gaussianKernel(double sigma)
{
    if (sigma <= 0)
        return {1.f};
    const int r = int(std::ceil(3 * sigma));
    std::vector<float> kernel(size_t(2 * r + 1));
    double sum = 0;
    for (int k = -r; k <= r; ++k)
        sum += kernel[size_t(k + r)] = float(std::exp(-(k * k) / (2 * sigma * sigma)));
    for (float& k : kernel)
        k = float(k / sum);
    return kernel;
}

// One row blurred: out[x] = sum over k of in[x + k] * kernel[k], taps beyond the ends left out.
void blurRow(const float* in, float* out, int len, const std::vector<float>& kernel)
{
    const int r = int(kernel.size() / 2);
    for (int i = 0; i < len; ++i) {
        float sum = 0;
        const int from = std::max(-r, -i), to = std::min(r, len - 1 - i);
        for (int k = from; k <= to; ++k)
            sum += in[i + k] * kernel[size_t(k + r)];
        out[i] = sum;
    }
}

// The silhouette painted premultiplied: the raster engine splits antialiased fills into Alpha8
// (and other non-premultiplied) images across Qt's global thread pool and waits for them, which
// starts pooled threads that then idle for 30 s; premultiplied ARGB is filled on this thread,
// with the same coverage to the bit. Its alpha is the silhouette.
QImage paintSilhouette(const ShadowSpec& spec)
{
    const int m = spec.margin();
    const int w = spec.size.width() + 2 * m;
    const int h = spec.size.height() + 2 * m;
    if (w <= 0 || h <= 0)
        return {};
    QImage painted(w, h, QImage::Format_ARGB32_Premultiplied);
    painted.fill(0);
    QPainter p(&painted);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QRectF shape =
        QRectF(m, m, spec.size.width(), spec.size.height()).adjusted(-spec.spread, -spec.spread, spec.spread, spec.spread);
    const double r = std::min(spec.radius + (spec.radius > 0 ? spec.spread : 0), std::min(shape.width(), shape.height()) / 2);
    p.drawRoundedRect(shape, r, r);
    return painted;
}

// A separable Gaussian over a silhouette, kept small: a rounded rectangle has few distinct rows
// (the straight middle and the empty margins repeat one row), so the rows are blurred once each
// and kept once, with the row each line of the image uses. The columns are then summed line by
// line from those rows; a column equal to the one before (after the row pass) gets that
// column's sum, and a line whose window meets the same rows as the line before gets that line.
// Each pixel sums the same products in the same order as a plain pass over the whole image.
class SilhouetteBlur {
public:
    SilhouetteBlur(const QImage& painted, const std::vector<float>& kernel)
        : _kernel(kernel), _w(painted.width()), _h(painted.height()), _rowOf(size_t(_h))
    {
        std::array<float, 256> fraction{}; // each alpha as a fraction, divided once
        for (int a = 0; a < 256; ++a)
            fraction[size_t(a)] = float(a) / 255.f;
        std::vector<float> alphas(static_cast<size_t>(_w)), previous;
        for (int y = 0; y < _h; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
            for (int x = 0; x < _w; ++x)
                alphas[size_t(x)] = fraction[qAlpha(from[x])];
            if (y == 0 || alphas != previous) {
                _rows.emplace_back(size_t(_w));
                blurRow(alphas.data(), _rows.back().data(), _w, _kernel);
                previous = alphas;
            }
            _rowOf[size_t(y)] = int(_rows.size()) - 1;
        }
        _sameColumn.assign(size_t(_w), false);
        for (int x = 1; x < _w; ++x)
            _sameColumn[size_t(x)] = std::all_of(
                _rows.begin(), _rows.end(), [x](const std::vector<float>& row) { return row[size_t(x)] == row[size_t(x) - 1]; });
    }

    // Whether line y sums the very values line y - 1 sums.
    [[nodiscard]] bool sameAsLineAbove(int y) const
    {
        const int r = int(_kernel.size() / 2);
        if (y <= r || y + r >= _h)
            return false; // either window is cut by an edge, and moves along it
        for (int k = -r; k <= r; ++k)
            if (_rowOf[size_t(y + k)] != _rowOf[size_t(y - 1 + k)])
                return false;
        return true;
    }

    // Line y of the blurred image.
    void line(int y, float* out) const
    {
        const int r = int(_kernel.size() / 2);
        const int from = std::max(-r, -y), to = std::min(r, _h - 1 - y);
        for (int x = 0; x < _w; ++x) {
            if (_sameColumn[size_t(x)]) {
                out[x] = out[x - 1];
                continue;
            }
            float sum = 0;
            for (int k = from; k <= to; ++k)
                sum += _rows[size_t(_rowOf[size_t(y + k)])][size_t(x)] * _kernel[size_t(k + r)];
            out[x] = sum;
        }
    }

private:
    const std::vector<float>& _kernel;
    int _w, _h;
    std::vector<std::vector<float>> _rows; // the distinct rows, blurred
    std::vector<int> _rowOf; // which of them each line is
    std::vector<bool> _sameColumn;
};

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
    const QImage painted = paintSilhouette(spec);
    if (painted.isNull())
        return {};
    QImage mask(painted.width(), painted.height(), QImage::Format_Alpha8);
    for (int y = 0; y < painted.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        uchar* to = mask.scanLine(y);
        for (int x = 0; x < painted.width(); ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
    return mask;
}

QImage renderShadow(const ShadowSpec& spec)
{
    const std::vector<float> kernel = gaussianKernel(sigmaOf(spec.blur));
    std::optional<SilhouetteBlur> blur;
    int w = 0, h = 0;
    {
        const QImage painted = paintSilhouette(spec); // let go before the shadow's image is made
        if (painted.isNull())
            return {};
        w = painted.width();
        h = painted.height();
        blur.emplace(painted, kernel);
    }

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const double a = spec.color.alphaF();
    const int red = spec.color.red(), green = spec.color.green(), blue = spec.color.blue();
    std::vector<float> in(static_cast<size_t>(w)), above(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y > 0 && blur->sameAsLineAbove(y)) {
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)), w, row);
            continue;
        }
        blur->line(y, in.data());
        // A line equal to the one above gets its pixels, a value equal to the one before its pixel.
        if (y > 0 && in == above) {
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)), w, row);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            if (x > 0 && in[size_t(x)] == in[size_t(x) - 1]) {
                row[x] = row[x - 1];
                continue;
            }
            const double k = std::clamp(double(in[size_t(x)]), 0.0, 1.0) * a;
            row[x] = qPremultiply(qRgba(red, green, blue, int(std::lround(k * 255))));
        }
        std::swap(in, above);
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
