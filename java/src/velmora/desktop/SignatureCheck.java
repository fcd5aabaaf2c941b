// Checks that the Java classes offer exactly the static methods the native library relies on.
package velmora.desktop;

import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Usage: {@code SignatureCheck <signatures.txt> <natives.txt>}.
 *
 * Each list holds lines "classPath method descriptor" ('#' starts a comment). Every line of the
 * first must name a public static, non-native method of that JNI descriptor; every line of the
 * second a public static native method. A public static method of a listed bridge class (outside
 * velmora/desktop/, whose classes also serve the host and tests) that neither list names is
 * reported too, so a misspelt overload cannot hide next to the right one. Exits with 0
 * when all is well, 1 with one line per problem otherwise.
 */
public final class SignatureCheck {
    private static final String DESKTOP_PACKAGE = "velmora/desktop/";

    private SignatureCheck() {}

    /** One listed method. */
    record Entry(String classPath, String name, String descriptor, boolean isNative) {
        String key() {
            return classPath + " " + name + " " + descriptor;
        }
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: SignatureCheck <signatures.txt> <natives.txt>");
            System.exit(2);
        }
        List<String> problems = new ArrayList<>();
        List<Entry> entries = new ArrayList<>();
        read(Path.of(args[0]), false, entries, problems);
        read(Path.of(args[1]), true, entries, problems);
        problems.addAll(check(entries));
        for (String problem : problems) {
            System.err.println(problem);
        }
        System.out.println(entries.size() + " methods listed, " + problems.size() + " problems");
        System.exit(problems.isEmpty() ? 0 : 1);
    }

    /** The problems found for {@code entries}; empty when every entry resolves and nothing is unlisted. */
    static List<String> check(List<Entry> entries) {
        List<String> problems = new ArrayList<>();
        Map<String, Set<String>> listedByClass = new LinkedHashMap<>();
        for (Entry entry : entries) {
            listedByClass.computeIfAbsent(entry.classPath(), k -> new LinkedHashSet<>())
                    .add(entry.name() + entry.descriptor());
            Class<?> type = load(entry.classPath());
            if (type == null) {
                problems.add("missing class: " + entry.key());
                continue;
            }
            Method found = null;
            for (Method method : type.getDeclaredMethods()) {
                if (method.getName().equals(entry.name()) && descriptor(method).equals(entry.descriptor())) {
                    found = method;
                }
            }
            if (found == null) {
                problems.add("missing method: " + entry.key());
                continue;
            }
            int modifiers = found.getModifiers();
            if (!Modifier.isStatic(modifiers) || !Modifier.isPublic(modifiers)) {
                problems.add("not public static: " + entry.key());
            }
            if (Modifier.isNative(modifiers) != entry.isNative()) {
                problems.add((entry.isNative() ? "not native: " : "unexpectedly native: ") + entry.key());
            }
        }
        for (Map.Entry<String, Set<String>> listed : listedByClass.entrySet()) {
            Class<?> type = load(listed.getKey());
            if (type == null || listed.getKey().startsWith(DESKTOP_PACKAGE)) {
                continue;
            }
            for (Method method : type.getDeclaredMethods()) {
                int modifiers = method.getModifiers();
                boolean bridgeVisible = Modifier.isStatic(modifiers) && Modifier.isPublic(modifiers);
                if (bridgeVisible && !listed.getValue().contains(method.getName() + descriptor(method))) {
                    problems.add("unlisted method: " + listed.getKey() + " " + method.getName() + " "
                            + descriptor(method));
                }
            }
        }
        return problems;
    }

    /** The JNI descriptor of {@code method}, e.g. "(Ljava/lang/String;IZ)V". */
    static String descriptor(Method method) {
        StringBuilder out = new StringBuilder("(");
        for (Class<?> parameter : method.getParameterTypes()) {
            out.append(typeDescriptor(parameter));
        }
        return out.append(')').append(typeDescriptor(method.getReturnType())).toString();
    }

    private static String typeDescriptor(Class<?> type) {
        if (type.isArray()) {
            return "[" + typeDescriptor(type.getComponentType());
        }
        if (type == void.class) return "V";
        if (type == boolean.class) return "Z";
        if (type == byte.class) return "B";
        if (type == char.class) return "C";
        if (type == short.class) return "S";
        if (type == int.class) return "I";
        if (type == long.class) return "J";
        if (type == float.class) return "F";
        if (type == double.class) return "D";
        return "L" + type.getName().replace('.', '/') + ";";
    }

    private static Class<?> load(String classPath) {
        try {
            return Class.forName(classPath.replace('/', '.'), false, SignatureCheck.class.getClassLoader());
        } catch (ClassNotFoundException | LinkageError e) {
            return null;
        }
    }

    private static void read(Path file, boolean isNative, List<Entry> out, List<String> problems) {
        List<String> lines;
        try {
            lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        } catch (IOException e) {
            problems.add("cannot read " + file + ": " + e.getMessage());
            return;
        }
        for (int i = 0; i < lines.size(); i++) {
            String line = lines.get(i).trim();
            if (line.isEmpty() || line.startsWith("#")) {
                continue;
            }
            String[] fields = line.split("\\s+");
            if (fields.length != 3) {
                problems.add(file.getFileName() + ":" + (i + 1) + ": expected 'class method descriptor': " + line);
                continue;
            }
            out.add(new Entry(fields[0], fields[1], fields[2], isNative));
        }
    }
}
