"""The rows of the printed table, each with its verdict."""

import math
from collections import namedtuple
from statistics import median

Row = namedtuple("Row", "figure samples quillo bare ratio target verdict", defaults=[""] * 5)

HEADING = Row("figure", "n", "Quillo", "bare", "ratio", "target", "result")


def format_row(row):
    return "{:<46}{:>3}{:>13}{:>13}{:>7}  {:<20}{}".format(*row).rstrip()


def ninetieth_percentile(values):
    """The smallest value that at least nine tenths of the values don't exceed."""
    return sorted(values)[math.ceil(0.9 * len(values)) - 1]


def ratio_row(figure, unit, samples, limit, statistic=median):
    quillo, bare = map(statistic, samples)
    return _compared(figure, unit, samples, statistic)._replace(
        target=f"<= {limit:.2f} x bare", verdict=_verdict(quillo <= limit * bare))


def spread_rows(figure, unit, samples, limits):
    """The median, the 90th percentile, the minimum and the maximum, the first two against their
    limits."""
    median_limit, ninetieth_limit = limits
    yield ratio_row(f"{figure}: median", unit, samples, median_limit)
    yield ratio_row("  90th percentile", unit, samples, ninetieth_limit, ninetieth_percentile)
    yield _compared("  minimum", unit, samples, min)
    yield _compared("  maximum", unit, samples, max)


def margin_row(figure, unit, samples, margin):
    """For figures so near zero that their ratio is noise."""
    quillo, bare = map(median, samples)
    return _compared(figure, unit, samples)._replace(
        target=f"<= bare + {margin} {unit}", verdict=_verdict(quillo <= bare + margin))


def limit_row(figure, unit, value, limit, samples=1):
    return Row(figure, samples, _amount(value, unit), target=f"<= {limit} {unit}",
               verdict=_verdict(value <= limit))


def _compared(figure, unit, samples, statistic=median):
    quillo, bare = map(statistic, samples)
    return Row(figure, len(samples.quillo), _amount(quillo, unit), _amount(bare, unit),
               f"{quillo / bare:.2f}" if bare else "")


def _amount(value, unit):
    return f"{value:.1f} {unit}" if unit else f"{value:g}"


def _verdict(is_met):
    return "met" if is_met else "MISSED"
