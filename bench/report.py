"""The rows of the printed table, each with its verdict."""

from collections import namedtuple
from statistics import median

Row = namedtuple("Row", "figure samples quillo bare ratio target verdict", defaults=[""] * 5)

HEADING = Row("figure", "n", "Quillo", "bare", "ratio", "target", "result")


def format_row(row):
    return "{:<46}{:>3}{:>13}{:>13}{:>7}  {:<20}{}".format(*row).rstrip()


def ratio_row(figure, unit, samples, limit):
    quillo, bare = map(median, samples)
    return _compared(figure, unit, samples)._replace(
        target=f"<= {limit:.2f} x bare", verdict=_verdict(quillo <= limit * bare))


def margin_row(figure, unit, samples, margin):
    """For figures so near zero that their ratio is noise."""
    quillo, bare = map(median, samples)
    return _compared(figure, unit, samples)._replace(
        target=f"<= bare + {margin} {unit}", verdict=_verdict(quillo <= bare + margin))


def limit_row(figure, unit, value, limit):
    return Row(figure, 1, _amount(value, unit), target=f"<= {limit} {unit}",
               verdict=_verdict(value <= limit))


def _compared(figure, unit, samples):
    quillo, bare = map(median, samples)
    return Row(figure, len(samples.quillo), _amount(quillo, unit), _amount(bare, unit),
               f"{quillo / bare:.2f}" if bare else "")


def _amount(value, unit):
    return f"{value:.1f} {unit}" if unit else f"{value:g}"


def _verdict(is_met):
    return "met" if is_met else "MISSED"
