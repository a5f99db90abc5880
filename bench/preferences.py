"""Files of 50 MB that cost a read of the preferences file most, each in its own way."""

import subprocess
import tempfile
from pathlib import Path
from statistics import median

from waiting import PATIENCE

SIZE = 50_000_000

# Whole, but for what each kind puts in.
PLAIN = (b'{"TranspearentValue":7,"HomeTitle":"t","HomeURL":"http://h/","LastURL":"http://l/",'
         b'"HistoryTitle":"a,b","HistoryURL":"u1,u2","BookTitle":"t","BookURL":"v",'
         b'"BookLetTitle":"","BookLetURL":""}')


def _filled(piece):
    return piece * (SIZE // len(piece))


def _history(titles, urls):
    return PLAIN.replace(b'"a,b","HistoryURL":"u1,u2"', titles + b',"HistoryURL":' + urls)


def _longest_entries():
    """A thousand entries, as many as are read, that fill the file: all of it is taken."""
    longest = SIZE // 2000 - 1
    return _history(b'"' + b",".join([b"t" * longest] * 1000) + b'"',
                    b'"' + b",".join([b"u" * longest] * 1000) + b'"')


def _in_object(piece):
    return b"{" + _filled(piece) + PLAIN[1:]


KINDS = {
    "longest entries": _longest_entries,
    "bytes not UTF-8": lambda: PLAIN.replace(b'"BookLetURL":""',
                                             b'"BookLetURL":"' + b"\xff" * SIZE + b'"'),
    "short entries": lambda: _history(b'"' + _filled(b"t,")[:-1] + b'"', b'"u"'),
    "short elements": lambda: _history(b"[" + _filled(b'"t",')[:-1] + b"]", b'"u"'),
    "broken values": lambda: _in_object(b'"HomeURL":x'),
    "broken brackets": lambda: _in_object(b'"Nest":x"LastURL":"E"},'),
    "stray brackets": lambda: _in_object(b"}]"),
    "keys alone": lambda: _in_object(b'"HomeURL" '),
    "deep": lambda: _filled(b"["),
}


def reads(reader, rounds):
    """For each kind, the milliseconds of each read and the MiB that it took beyond the text."""
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        file = Path(folder) / "Quillo.json"
        for kind, make in KINDS.items():
            text = make()
            samples = []
            for _ in range(rounds):
                for left in Path(folder).iterdir():  # the damaged copy and the mended file
                    left.unlink()
                file.write_bytes(text)
                output = subprocess.run([reader, file], capture_output=True, text=True,
                                        check=True, timeout=PATIENCE).stdout.split()
                samples.append((float(output[0]), float(output[1]) - len(text) / 2**20))
            results[kind] = samples
    return results


def worst(results, place):
    """The kind whose median is the highest, and that median."""
    medians = {kind: median(sample[place] for sample in samples)
               for kind, samples in results.items()}
    kind = max(medians, key=medians.get)
    return kind, medians[kind]
