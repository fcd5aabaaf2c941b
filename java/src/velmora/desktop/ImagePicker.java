// Picks the player's picture: the desktop takes it from a configured file.
package velmora.desktop;

import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;

/**
 * Reads the picture named by setting "picker.image", scales it to the wanted size and saves it
 * as "picked_image.png" in the writable directory, as a phone's picker hands over a cropped copy.
 */
public final class ImagePicker {
    static final String OUTPUT = "picked_image.png";
    /** Largest side handed over; a larger request is refused rather than risking the heap. */
    static final int MAX_SIDE = 4096;

    private ImagePicker() {}

    /** The path of the saved picture, or null when there is none to give. */
    public static String pick(int width, int height) {
        Path writable = Host.writableDir();
        String source = Host.setting("picker.image", "");
        if (writable == null || source.isEmpty() || width <= 0 || height <= 0
                || width > MAX_SIDE || height > MAX_SIDE) {
            return null;
        }
        try {
            BufferedImage input = ImageIO.read(Path.of(source).toFile());
            if (input == null) {
                DesktopLog.line("picker: not a picture: " + source);
                return null;
            }
            BufferedImage output = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
            Graphics2D g = output.createGraphics();
            g.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
            g.drawImage(input, 0, 0, width, height, null);
            g.dispose();
            Files.createDirectories(writable);
            Path target = writable.resolve(OUTPUT);
            if (!ImageIO.write(output, "png", target.toFile())) {
                return null;
            }
            return target.toString();
        } catch (IOException | RuntimeException e) {
            DesktopLog.line("picker failed: " + e);
            return null;
        }
    }
}
