// Checks the strings files the game loads: every key present in both, no line lost to the reader.

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Usage: {@code StringsFileCheck <strings dir>} (the folder holding Localized_ja, Localized_en and
 * keys.txt). Reads each file line by line the way the game's reader does and reports:
 * a key of keys.txt missing from a file; a definition line the reader skips or splits wrongly
 * (a comment marker inside it, a missing blank before "="); a key defined twice (only the first
 * counts); an empty value; and a value whose %-conversions differ from its key's, from the other
 * language's value, or from what the share texts are formatted with.
 */
public final class StringsFileCheck {
    private static final String[] FILES = {"Localized_ja", "Localized_en"};
    private static final Pattern CONVERSION = Pattern.compile("%[-+ 0#]*[0-9]*(?:\\.[0-9]+)?[a-zA-Z%]");

    /** Share texts have English ids; the game formats them with these arguments (s = text). */
    private static final Map<String, String> SHARE_FORMATS = Map.of(
            "SNS Initial Text Hand", "%s%s",
            "SNS Initial Text No Hand", "%s",
            "SNS Initial Text TOP", "",
            "SNS Mail Subject Play", "",
            "SNS Mail Text Hand", "%s%s",
            "SNS Mail Text No Hand", "%s",
            "SNS Mail Subject TOP", "",
            "SNS Mail Text TOP", "");

    private StringsFileCheck() {}

    public static void main(String[] args) throws IOException {
        if (args.length != 1) {
            System.err.println("usage: StringsFileCheck <strings dir>");
            System.exit(2);
        }
        Path dir = Path.of(args[0]);
        List<String> problems = new ArrayList<>();
        List<String> keys = new ArrayList<>();
        for (String line : Files.readAllLines(dir.resolve("keys.txt"), StandardCharsets.UTF_8)) {
            if (!line.isEmpty()) {
                keys.add(line.replace("\\n", "\n"));
            }
        }
        List<Map<String, String>> tables = new ArrayList<>();
        for (String name : FILES) {
            Map<String, String> table = read(dir.resolve(name), problems);
            tables.add(table);
            for (String key : keys) {
                if (!table.containsKey(key)) {
                    problems.add(name + ": missing key " + show(key));
                } else if (table.get(key).isEmpty()) {
                    problems.add(name + ": empty value for " + show(key));
                }
            }
            for (Map.Entry<String, String> entry : table.entrySet()) {
                String keyFormat = conversions(entry.getKey());
                String valueFormat = conversions(entry.getValue());
                String expected = SHARE_FORMATS.getOrDefault(entry.getKey(), keyFormat);
                if (!valueFormat.equals(expected)) {
                    problems.add(name + ": " + show(entry.getKey()) + " formats \"" + valueFormat
                            + "\" where the game passes \"" + expected + "\"");
                }
            }
        }
        for (String key : keys) {
            String ja = tables.get(0).get(key);
            String en = tables.get(1).get(key);
            if (ja != null && en != null && !conversions(ja).equals(conversions(en))) {
                problems.add("formats differ between languages for " + show(key));
            }
        }
        for (String problem : problems) {
            System.err.println(problem);
        }
        System.out.println(keys.size() + " keys, " + problems.size() + " problems");
        System.exit(problems.isEmpty() ? 0 : 1);
    }

    /**
     * One file as the game reads it: a line holding a comment marker or no "=" is skipped; the key
     * is the text before "=" less its last character, the value the text after it; both trimmed
     * of blanks and tabs; the key loses its quotes, the value its leading quote, trailing ";" and
     * everything from its last quote on; backslash-n becomes a line break. First definition wins.
     * A line that starts with a quote is meant as a definition: it must survive with the key that
     * its first pair of quotes shows.
     */
    static Map<String, String> read(Path file, List<String> problems) throws IOException {
        Map<String, String> table = new LinkedHashMap<>();
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        for (int i = 0; i < lines.size(); i++) {
            String line = lines.get(i);
            String where = file.getFileName() + ":" + (i + 1) + ": ";
            boolean meant = line.startsWith("\"");
            if (line.contains("/*") || line.contains("//") || line.contains("*/") || !line.contains("=")) {
                if (meant) {
                    problems.add(where + "definition skipped by the reader");
                }
                continue;
            }
            int equals = line.indexOf('=');
            String key = trim(line.substring(0, Math.max(0, equals - 1)));
            String value = trim(line.substring(equals + 1));
            if (key.startsWith("\"")) {
                key = key.substring(1);
            }
            if (key.endsWith("\"")) {
                key = key.substring(0, key.length() - 1);
            }
            if (value.startsWith("\"")) {
                value = value.substring(1);
            }
            if (value.endsWith(";")) {
                value = value.substring(0, value.length() - 1);
            }
            int lastQuote = value.lastIndexOf('"');
            if (lastQuote >= 0) {
                value = value.substring(0, lastQuote);
            }
            key = key.replace("\\n", "\n");
            value = value.replace("\\n", "\n");
            if (meant) {
                int close = line.indexOf('"', 1);
                String written = close > 0 ? line.substring(1, close).replace("\\n", "\n") : "";
                if (!written.equals(key)) {
                    problems.add(where + "read as key " + show(key) + " instead of " + show(written));
                }
            }
            if (table.containsKey(key)) {
                problems.add(where + "second definition of " + show(key) + " is ignored");
                continue;
            }
            table.put(key, value);
        }
        return table;
    }

    private static String trim(String text) {
        int start = 0;
        int end = text.length();
        while (start < end && (text.charAt(start) == ' ' || text.charAt(start) == '\t')) {
            start++;
        }
        while (end > start && (text.charAt(end - 1) == ' ' || text.charAt(end - 1) == '\t')) {
            end--;
        }
        return text.substring(start, end);
    }

    /** The %-conversions of {@code text} in order, e.g. "%d%s". */
    static String conversions(String text) {
        StringBuilder out = new StringBuilder();
        Matcher m = CONVERSION.matcher(text);
        while (m.find()) {
            out.append(m.group());
        }
        return out.toString();
    }

    private static String show(String key) {
        return "\"" + key.replace("\n", "\\n") + "\"";
    }
}
