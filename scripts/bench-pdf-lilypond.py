#!/usr/bin/env python3
"""The PDF export of a bench song beside LilyPond engraving the same notes and words.

    scripts/bench-pdf-lilypond.py [PAGES]        (after a build; VEKARN_BUILD_DIR, default build)

Makes the PAGES-page bench song (default 40), exports it to PDF with build/vekabc-export, writes its melody and
verses as a LilyPond score on a standard staff (numbers read in the song's key of D; dots, eighths, dashes, slurs
and sharps; the expressions and attachments left out) and engraves that with `lilypond`. Prints one line each:
`vekarn: N pages S s M MB` and `lilypond: N pages S s M MB`. LilyPond is not part of the build's packages:
without it the second line says so.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

NAMES = 'd e fis g a b cis'.split()


def read_song(path):
    text = open(path, 'rb').read().decode('utf-16').replace('\r\n', '\n').replace('\r', '\n')
    section, voice, words, verse = None, [], {}, None
    for line in text.split('\n'):
        if line.startswith('.'):
            section = line.strip()
        elif section == '.Voice':
            voice.append(line)
        elif section == '.Words':
            m = re.match(r'W(\d+):(.*)', line)
            if m:
                verse = int(m.group(1))
                words[verse] = m.group(2)
            elif verse:
                words[verse] += ' ' + line
    return voice, words


def melody(voice):
    notes, slur_next, last = [], False, None
    for line in voice:
        line = re.sub(r'"[^"]*"', '', line)
        for tok in re.findall(r'#?[1-7]d?\.?_?|-|\(|\)', line):
            if tok == '(':
                slur_next = True
            elif tok == ')':
                if notes:
                    notes[-1] += ')'
            elif tok == '-':
                if last:
                    notes.append('~ ' + last + '4')
            else:
                n = int(tok.lstrip('#')[0])
                pitch = NAMES[n - 1] + ('is' if tok.startswith('#') and not NAMES[n - 1].endswith('is') else '')
                octave = '' if 'd' in tok[1:] else ("''" if n == 7 else "'")
                last = pitch + octave
                notes.append(last + ('8' if '_' in tok else '4') + ('.' if '.' in tok else '') +
                             ('(' if slur_next else ''))
                slur_next = False
    return ' '.join(notes)


def lilypond_source(voice, words):
    verses = ' '.join(' '.join('"%s"' % s.replace('/', '') for s in words[k].split()) for k in sorted(words))
    return ('\\version "2.24.0"\n\\paper { #(set-paper-size "a4") }\n'
            'melody = { \\key d \\major \\time 4/4 %s \\bar "|." }\n'
            'text = \\lyricmode { %s }\n'
            '\\score { << \\new Voice = "m" \\melody \\new Lyrics \\lyricsto "m" \\text >> \\layout { } }\n'
            % (melody(voice), verses))


def pdf_pages(path):
    try:
        out = subprocess.run(['pdfinfo', path], capture_output=True, text=True).stdout
        return int(re.search(r'Pages:\s+(\d+)', out).group(1))
    except Exception:
        return 0


def main():
    pages = int(sys.argv[1]) if len(sys.argv) > 1 else 40
    build = os.environ.get('VEKARN_BUILD_DIR', 'build')
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    with tempfile.TemporaryDirectory() as tmp:
        song = os.path.join(tmp, 'song.vekabc')
        subprocess.run([os.path.join(build, 'bench', 'make-bench-song'), str(pages), song], env=env, check=True,
                       capture_output=True)
        ours = os.path.join(tmp, 'song.pdf')
        start = time.monotonic()
        subprocess.run([os.path.join(build, 'vekabc-export'), song, 'pdf', ours], env=env, check=True,
                       capture_output=True)
        took = time.monotonic() - start
        print('vekarn: %d pages %.2f s %.2f MB' % (pdf_pages(ours), took, os.path.getsize(ours) / 1e6))
        if not shutil.which('lilypond'):
            print('lilypond: not installed')
            return
        voice, words = read_song(song)
        ly = os.path.join(tmp, 'peer.ly')
        open(ly, 'w').write(lilypond_source(voice, words))
        start = time.monotonic()
        subprocess.run(['lilypond', '-s', '-o', os.path.join(tmp, 'peer'), ly], check=True, capture_output=True)
        took = time.monotonic() - start
        peer = os.path.join(tmp, 'peer.pdf')
        print('lilypond: %d pages %.2f s %.2f MB' % (pdf_pages(peer), took, os.path.getsize(peer) / 1e6))


if __name__ == '__main__':
    main()
