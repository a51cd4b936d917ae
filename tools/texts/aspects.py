# -*- coding: utf-8 -*-
"""The three aspect groups of the aspect texts (traditional meanings, written for
Zyq Orbisca): 0 the conjunction, 1 the harmonious aspects (semi-sextile, sextile, trine),
2 the tense aspects (semi-square, square, opposition)."""

GROUPS = [
    dict(phrase="в соединении с",
         meet="Здесь {a} тесно сплетаются с тем, что несёт {B}, — {b}.",
         fields="Вопросы {x} и {y} решаются вместе, и разделить их трудно.",
         person="Человек {verb}, и {other} становятся частью этого стремления."),
    dict(phrase="в гармоничном аспекте с",
         meet="Здесь {a} находят поддержку в том, что несёт {B}, — {b}.",
         fields="Всё, что касается {x} и {y}, складывается легче и приносит плоды без лишних усилий.",
         person="Человек {verb}, и в этом ему помогают {other}."),
    dict(phrase="в напряжённом аспекте с",
         meet="Здесь {a} вступают в спор с тем, что несёт {B}, — {b}.",
         fields="Задача — найти равновесие в вопросах {x} и {y}, не подавляя ни одну из сторон.",
         person="Человек {verb}, но ему мешают {other}, пока он не научится с ними ладить."),
]
