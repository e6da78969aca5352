/*
 * Holds the contact sheet's CSS as one raw string constant, which is written into the HTML page.
 * Colours are custom properties on :root, and the error, warning and note inks are the same as the
 * PDF sheet's. On screens at least 62rem wide a slide is a two-column grid of picture and notes;
 * on narrower screens it stacks into one column. The glance grid fits as many cells of at least
 * 10.5rem as the width allows. When printed, the page is A4, the glance grid has six columns and
 * the slides three, and each section directly under main starts a new page.
 */
#pragma once

// The contact sheet's stylesheet, written into the page: slides beside their notes on wide
// screens, below them on narrow ones; each module's slides at a glance in a grid; findings
// coloured by severity. Printed: the summary first, each module from a new page, two slides
// in a row and each slide whole on its page, never split.
namespace dmo_check {

inline constexpr char sheetStyle[] = R"css(
:root {
    --ink: #1d1f21;
    --muted: #5a6068;
    --paper: #f6f7f8;
    --card: #ffffff;
    --rule: #d6d9dd;
    --error: #b3261e;
    --error-back: #fdecea;
    --warning: #8a5300;
    --warning-back: #fff4e0;
    --note: #1f4e79;
    --note-back: #e8f1fa;
    font-family: "Liberation Sans", Arial, Helvetica, sans-serif;
    line-height: 1.45;
    color: var(--ink);
    background: var(--paper);
}
body { margin: 0 auto; max-width: 76rem; padding: 0 1rem 3rem; }
header { padding: 1.25rem 0 .25rem; }
h1 { font-size: 1.6rem; margin: 0 0 .25rem; }
h2 { font-size: 1.3rem; margin: 2rem 0 .5rem; padding-top: .5rem; border-top: 1px solid var(--rule); }
h3 { font-size: 1.05rem; margin: 0 0 .35rem; }
p { margin: .35rem 0; }
code { font-family: "Liberation Mono", "DejaVu Sans Mono", monospace; font-size: .92em;
       overflow-wrap: anywhere; }
a { color: var(--note); }
.lead { color: var(--muted); max-width: 48rem; }
.totals { font-size: 1.1rem; }
.count { display: inline-block; padding: .1rem .6rem; border-radius: 1rem; margin-right: .4rem;
         font-weight: bold; }
.count.error { color: var(--error); background: var(--error-back); }
.count.warning { color: var(--warning); background: var(--warning-back); }
.count.clean { color: var(--note); background: var(--note-back); }
table { border-collapse: collapse; margin: .5rem 0 1rem; background: var(--card); }
th, td { text-align: left; padding: .3rem .75rem; border-bottom: 1px solid var(--rule); }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
.table-scroll { overflow-x: auto; }
nav ol { columns: 2 16rem; padding-left: 1.5rem; margin: .5rem 0; }
@media (min-width: 62rem) {
    .overview { display: grid; grid-template-columns: auto 1fr; column-gap: 3rem; }
    .overview nav ol { columns: 1; }
}
.estimate { background: var(--card); border-left: 4px solid var(--note); padding: .4rem .8rem;
            max-width: 44rem; }
.estimate q { quotes: "\201E" "\201C"; }
ul.findings, ul.marks { list-style: none; padding: 0; margin: .4rem 0; }
ul.findings li, ul.marks li { padding: .25rem .5rem; margin: .25rem 0; border-left: 4px solid;
                              border-radius: 2px; overflow-wrap: anywhere; }
li.error { border-color: var(--error); background: var(--error-back); }
li.warning { border-color: var(--warning); background: var(--warning-back); }
li.note { border-color: var(--note); background: var(--note-back); }
.severity { font-weight: bold; text-transform: uppercase; font-size: .8em; letter-spacing: .03em; }
li.error .severity { color: var(--error); }
li.warning .severity { color: var(--warning); }
.place { color: var(--muted); }
h3.part { font-size: 1.1rem; margin: 1.25rem 0 .5rem; }
ol.grid { list-style: none; padding: 0; margin: .5rem 0 1rem; display: grid; gap: .6rem;
          grid-template-columns: repeat(auto-fill, minmax(10.5rem, 1fr)); }
ol.grid li { background: var(--card); border: 1px solid var(--rule); border-radius: 4px;
             padding: .35rem; font-size: .85rem; line-height: 1.3; overflow-wrap: anywhere; }
ol.grid li.has-error { border-color: var(--error); box-shadow: inset 0 3px 0 var(--error); }
ol.grid li.has-warning { border-color: var(--warning); box-shadow: inset 0 3px 0 var(--warning); }
ol.grid a { display: block; color: inherit; text-decoration: none; }
ol.grid a:hover .start, ol.grid a:focus .start { text-decoration: underline; }
ol.grid img { display: block; width: 100%; height: auto; margin-bottom: .3rem;
              border: 1px solid #8c9196; background: #c0c0c0; }
ol.grid .number { font-weight: bold; }
ol.grid .start[data-empty] { color: var(--muted); font-style: italic; }
ol.slides { list-style: none; padding: 0; margin: 1rem 0; display: grid; gap: 1rem; }
li.slide { display: grid; grid-template-columns: minmax(0, auto) minmax(0, 1fr);
           grid-template-rows: auto 1fr; grid-template-areas: "thumb heading" "thumb about";
           gap: .25rem 1.25rem; background: var(--card); border: 1px solid var(--rule);
           border-radius: 6px; padding: .75rem; }
li.slide > h3 { grid-area: heading; }
li.slide.has-error { border-left: 6px solid var(--error); }
li.slide.has-warning { border-left: 6px solid var(--warning); }
.thumb { grid-area: thumb; max-width: 100%; }
.thumb img { display: block; max-width: 100%; height: auto; border: 1px solid #8c9196;
             background: #c0c0c0; }
.about { grid-area: about; min-width: 0; }
p.caption { font-size: 1.05rem; white-space: pre-wrap; overflow-wrap: anywhere; margin: .5rem 0;
            padding: .4rem .65rem; background: var(--note-back); border-left: 4px solid var(--note); }
p.caption.empty { color: var(--muted); font-style: italic; }
@media (max-width: 62rem) {
    li.slide { grid-template-columns: minmax(0, 1fr); grid-template-rows: auto;
               grid-template-areas: "heading" "thumb" "about"; }
}
.legend dt { font-weight: bold; }
.legend dd { margin: 0 0 .4rem 1rem; color: var(--muted); }
footer { margin-top: 3rem; color: var(--muted); font-size: .9rem; }
@media (max-width: 40rem) {
    body { padding: 0 .5rem 2rem; }
    li.slide { padding: .5rem; }
}
@media print {
    @page { size: A4; margin: 12mm 11mm 13mm; }
    :root { background: #fff; font-size: 9pt; line-height: 1.3; }
    * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
    body { max-width: none; margin: 0; padding: 0; }
    header { padding-top: 0; }
    a { color: inherit; text-decoration: none; }
    .overview { display: block; }
    nav ol { columns: 2; }
    main > section { break-before: page; }
    h2 { margin-top: 0; padding-top: 0; border-top: none; break-after: avoid; }
    h3.part { margin: .6rem 0 .3rem; break-after: avoid; }
    table, tr, .estimate, ul.findings li, ul.marks li { break-inside: avoid; }
    .table-scroll { overflow: visible; }
    ol.grid { grid-template-columns: repeat(6, minmax(0, 1fr)); gap: 2mm; }
    ol.grid li { break-inside: avoid; padding: 1mm; font-size: 7pt; }
    ol.slides { grid-template-columns: repeat(3, minmax(0, 1fr)); gap: 3mm; margin: .4rem 0; }
    li.slide { display: block; break-inside: avoid; padding: 2mm; border-radius: 0; }
    li.slide > h3 { font-size: 9.5pt; margin-bottom: 1mm; }
    .thumb img { width: 100%; }
    .about { font-size: 8pt; }
    p.caption { font-size: 9pt; margin: 1mm 0; padding: 1mm 1.5mm; border-left-width: 2px; }
    footer { margin-top: 1rem; }
}
)css";

} // namespace dmo_check
