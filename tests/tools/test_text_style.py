"""The shared checks of the Russian in the text sources: each refuses a sample of its slip and
lets the good Russian beside it pass."""
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import text_style  # noqa: E402
from test_shipped_sources import load_tool  # noqa: E402


class Check(unittest.TestCase):
    def assert_refused(self, find, cases):
        for text, words in cases:
            with self.subTest(text=text):
                self.assertEqual(find(text), [words])

    def assert_passed(self, find, texts):
        for text in texts:
            with self.subTest(text=text):
                self.assertEqual(find(text), [])


class InstrumentalAfterTheVerb(Check):
    def test_refuses_the_instrumental(self):
        self.assert_refused(text_style.instrumental_after_verb, [
            ("Аспект проявляется борьбой с властью.", "проявляется борьбой с"),
            ("Это проявляется страстной убеждённостью, стремлением…", "проявляется страстной убеждённостью"),
            ("В личной жизни это проявляется нестабильностью доходов.", "проявляется нестабильностью доходов"),
            ("Дар проявится внезапными озарениями.", "проявится внезапными озарениями"),
            ("Печать проявлялась\nглубинной тревогой.", "проявлялась глубинной тревогой"),
            ("Упорство проявляется упорной, почти неистребимой волей.", "проявляется упорной"),
            ("Чувства проявляются делом.", "проявляются делом"),
            ("Талант проявляясь упрямством, мешает.", "проявляясь упрямством"),
            ("Опыт проявляется чем-то новым.", "проявляется чем-то новым"),
            ("Это проявляется тем, что он молчит.", "проявляется тем, что"),
            ("Любовь проявилась заботой о близких.", "проявилась заботой о"),
            ("Сила проявляется волей и терпением.", "проявляется волей и"),
            ("ПРОЯВЛЯЕТСЯ ГНЕВОМ.", "ПРОЯВЛЯЕТСЯ ГНЕВОМ"),
        ])

    def test_passes_good_russian(self):
        self.assert_passed(text_style.instrumental_after_verb, [
            "Аспект проявляется в борьбе с властью.",
            "Это проявляется в страстной убеждённости, в стремлении…",
            "Это проявляется в том, что он молчит.",
            "Дар проявляется противоположным образом.",
            "Всё идёт и проявляется своим чередом.",
            "Талант проявляется порой в мелочах, а временами целиком.",
            "Ум проявится сильней, чем прежде.",
            "Характер проявляется тем ярче, чем труднее жизнь.",
            "В споре проявляется настрой, в деле проявляется подъём сил.",
            "В поступках проявляется другой человек.",
            "Забота проявляется сама собой, проявляются сами чувства.",
            "Как это проявляется, знает каждый.",
            "Интерес проявляется рано, проявляется летом и осенью.",
            "Он проявил себя настоящим героем.",
            "Воля проявляется.",
        ])


class DashOfTheOmittedVerb(Check):
    def test_refuses_the_missing_dash(self):
        self.assert_refused(text_style.dashless_predicates, [
            ("Опасность в избытке: в еде, в тратах.", "Опасность в избытке"),
            ("Кроме того, опасность в наивности, из-за которой он верит всем.", "опасность в наивности"),
            ("Его сила в том, что он не спешит.", "Его сила в том"),
            ("Главная слабость во внутренней спешке.", "Главная слабость во внутренней спешке"),
            ("Он умеет ждать; единственный риск в том, что ждать долго.", "единственный риск в том"),
            ("Шаг верный, но риск в другом.", "риск в другом"),
            ("«Сила в правде», — говорят.", "Сила в правде"),
            ("Слабость в роли жертвы: он терпит.", "Слабость в роли жертвы"),
        ])

    def test_passes_good_russian(self):
        self.assert_passed(text_style.dashless_predicates, [
            "Опасность — в избытке: в еде, в тратах.",
            "Его сила — в том, что он не спешит.",
            "Риск в такие годы возрастает.",
            "Сила в соединении с Белой Луной служит свету.",
            "Сила в юности была его опорой.",
            "Сила воли в нём велика.",
            "Опасность велика, а риск оправдан.",
            "Он верит в силу в любую минуту.",
        ])


class NextTime(Check):
    def test_refuses_next_time_without_its_preposition(self):
        self.assert_refused(text_style.next_time_without_preposition, [
            ("Так было в 1950-х. Следующий раз Уран войдёт в Рак в 2032 году.", "Следующий раз Уран"),
            ("Нептун был в Раке до 1916 года, следующий раз придёт туда нескоро.", "следующий раз придёт"),
        ])

    def test_passes_good_russian(self):
        self.assert_passed(text_style.next_time_without_preposition, [
            "В следующий раз Уран войдёт в Рак в 2032 году.",
            "Так было прежде; в следующий раз будет иначе.",
            "Следующий раз будет легче.",
            "Это следующий раз, когда планета вернётся.",
        ])


class Problems(unittest.TestCase):
    def test_tells_the_section_and_the_words(self):
        found = text_style.problems("aspects/03_venus.txt", "5.0", "Опасность в избытке. Это проявляется гневом.")
        self.assertEqual(len(found), 2)
        self.assertTrue(found[0].startswith("aspects/03_venus.txt @5.0: "), found[0])
        self.assertIn("«проявляется гневом»", found[0])
        self.assertIn("«Опасность в избытке»", found[1])


class Generators(unittest.TestCase):
    def test_both_generators_refuse_a_slip_with_its_section(self):
        interpretation = load_tool("make_interpretation_texts")
        found = interpretation.style_problems("aspects/03_venus.txt",
                                              {"5.0": "Опасность в избытке: в еде, в тратах."})
        self.assertEqual(len(found), 1)
        self.assertTrue(found[0].startswith("aspects/03_venus.txt @5.0: "), found[0])
        calendar = load_tool("make_calendar_texts")
        found = calendar.style_problems("MoonDays.txt", {7: ["День спокойный.", "Следующий раз", "он будет другим."]})
        self.assertEqual(len(found), 1)
        self.assertTrue(found[0].startswith(os.path.join("calendar_texts", "MoonDays.src") + " @7: "), found[0])
        chinese = load_tool("make_chinese_texts")
        found = chinese.style_problems({3: ["Начало весны", "Риск в том, что тепло обманчиво."]})
        self.assertEqual(len(found), 1)
        self.assertTrue(found[0].startswith(os.path.join("chinese_texts", "season.src.txt") + " @3: "), found[0])


if __name__ == "__main__":
    unittest.main()
