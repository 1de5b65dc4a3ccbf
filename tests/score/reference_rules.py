"""The questionnaire's rules as the reference tests work them out, apart from the program: the
scale key, the scale means, the bands, the exact correlation and the sample deviation, and
counted checks."""
import math
from decimal import ROUND_CEILING, ROUND_FLOOR, ROUND_HALF_UP, Decimal, getcontext
from fractions import Fraction

getcontext().prec = 50

# The items of each scale (items 9 and 10 count in four scales).
SCALE_KEY = [
    [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
    [11, 12, 13, 14, 15, 16, 17, 18, 19, 20],
    [21, 22, 23, 24, 25, 26, 27, 28, 9, 10],
    [29, 30, 31, 32, 33, 34, 35, 36],
    [1, 2, 6, 7, 8, 9, 10, 12, 13, 14, 15],
    [3, 4, 5, 9, 10, 11, 17, 18],
]
# Deviations and correlations are rounded once more than the exact value; allow that much.
RELATIVE = 1e-14

failures = []


def check(holds, what):
    if not holds:
        failures.append(what)


def close(actual, expected, what, relative=RELATIVE):
    check(math.isclose(actual, expected, rel_tol=relative, abs_tol=1e-15),
          f"{what}: {actual!r}, expected {expected!r}")


def scale_sums(answers):
    return [sum(answers[item - 1] for item in scale) for scale in SCALE_KEY]


def scale_means(sums):
    """Each scale's sum over its number of items, exactly (sums may be fractions)."""
    return [Fraction(total) / len(scale) for total, scale in zip(sums, SCALE_KEY)]


def band(total, mean, deviation):
    """The first band whose threshold lies strictly above the sum (a float compared as it is)."""
    thresholds = [mean - 2 * deviation, mean - deviation, mean, mean + deviation,
                  mean + 2 * deviation]
    for number, threshold in enumerate(thresholds, start=1):
        if total < threshold:
            return number
    return 5


def to_decimal(fraction):
    return Decimal(fraction.numerator) / Decimal(fraction.denominator)


def exact_correlation(se, fe):
    """The product-moment correlation of two sets of six values (fractions allowed) to 50
    digits, or None without spread."""
    se_mean = Fraction(sum(Fraction(x) for x in se), 6)
    fe_mean = Fraction(sum(Fraction(y) for y in fe), 6)
    products = sum((x - se_mean) * (y - fe_mean) for x, y in zip(se, fe))
    se_squares = sum((x - se_mean) ** 2 for x in se)
    fe_squares = sum((y - fe_mean) ** 2 for y in fe)
    if se_squares == 0 or fe_squares == 0:
        return None
    root = (to_decimal(se_squares) * to_decimal(fe_squares)).sqrt()
    return to_decimal(products) / root


def correlation(se, fe):
    """The correlation as the nearest double, or None without spread."""
    exact = exact_correlation(se, fe)
    return None if exact is None else float(exact)


def two_decimals_fit(text, exact):
    """Whether a correlation's text with two decimals is the exact value rounded, halves away
    from zero; within 1e-12 of a half either neighbour is taken, as a double cannot tell."""
    cents = exact * 100
    candidates = {cents.quantize(Decimal(1), rounding=ROUND_HALF_UP)}
    if abs(abs(cents - cents.to_integral_value(rounding=ROUND_FLOOR)) - Decimal("0.5")) < \
            Decimal("1e-10"):
        candidates |= {cents.to_integral_value(rounding=ROUND_FLOOR),
                       cents.to_integral_value(rounding=ROUND_CEILING)}
    texts = {f"{'-' if cent < 0 or (cent == 0 and exact < 0) else ''}"
             f"{abs(cent) // 100}.{abs(cent) % 100:02d}" for cent in map(int, candidates)}
    return text in texts


def exact_deviation(values):
    fractions = [Fraction(value) for value in values]
    mean = sum(fractions) / len(fractions)
    variance = sum((value - mean) ** 2 for value in fractions) / (len(fractions) - 1)
    return float(to_decimal(variance).sqrt())


def sample_variance(values):
    """The sample variance (n - 1) of a list of at least two answers, exactly."""
    mean = Fraction(sum(values), len(values))
    return sum((Fraction(value) - mean) ** 2 for value in values) / (len(values) - 1)


def rwg(items, answers):
    """rwg(j) of a scale of `items` items from the raters' answers to each item that counts (a
    list per item), exactly: the mean sample variance over the items with two answers or more
    against the variance of random answers among four, (4² - 1)/12; 0 at and above it; None
    without such an item."""
    variances = [sample_variance(values) for values in answers if len(values) >= 2]
    if not variances:
        return None
    share = sum(variances) / len(variances) / Fraction(15, 12)
    if share >= 1:
        return Fraction(0)
    return items * (1 - share) / (items * (1 - share) + share)


def icc(persons):
    """ICC(1) and ICC(1,k) of the one-way analysis of variance of the raters' sums (a list for
    each person with at least two; fractions allowed), exactly, from the textbook's mean squares:
    (single, average), each None where undefined."""
    groups = len(persons)
    ratings = sum(len(sums) for sums in persons)
    if groups < 2:
        return None, None
    grand = Fraction(sum(sum(sums) for sums in persons), ratings)
    means = [Fraction(sum(sums), len(sums)) for sums in persons]
    between = sum(len(sums) * (mean - grand) ** 2 for sums, mean in zip(persons, means))
    within = sum((Fraction(value) - mean) ** 2 for sums, mean in zip(persons, means)
                 for value in sums)
    mean_between = between / (groups - 1)
    mean_within = within / (ratings - groups)
    k0 = (ratings - Fraction(sum(len(sums) ** 2 for sums in persons), ratings)) / (groups - 1)
    if mean_between == 0 and mean_within == 0:
        return None, None
    single = (mean_between - mean_within) / (mean_between + (k0 - 1) * mean_within)
    average = None if mean_between == 0 else (mean_between - mean_within) / mean_between
    return single, average
